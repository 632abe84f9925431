#pragma once
// The engine every worker of a copy job runs: the item page and its title, then the Taobao
// phases (category, prices and SKUs, attributes, catalogue, mapping) or the Business Assistant
// path, then the description and the main images, and at the end the package row.

#include "engine/run_context.h"
#include "job/item_engine.h"

namespace caskwell {

// Engines for the workers of a run; `context` is asked for once per run, on the thread that
// starts it, so a run sees the brand words and hosts as they are at its start and the workers
// read only their copies; the run's options go into each engine's context.
ItemEngineFactory makeItemEngineFactory(std::function<RunContext()> context);

} // namespace caskwell
