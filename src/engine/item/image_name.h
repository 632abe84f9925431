#pragma once
// Names of the main and sale-attribute image files: the MD5 of a millisecond time stamp, the
// item title and the offer id, so that the five workers' images in one folder never collide.

#include <string>
#include <string_view>

namespace caskwell {

// Milliseconds from the local time 3000-01-01 08:00:00 to now (a negative number): the whole
// seconds times 1000 plus the millisecond part of the current time.
long long clockStamp();

// The clock stamp, made larger than every stamp given before in this process: a call within the
// same millisecond as the previous one takes the previous stamp plus one, so two images of one
// item never share a name however fast they follow each other.
long long imageStamp();

// 32 lower-case hex digits: the MD5 of the GBK bytes of stamp + title + offerId.
std::string imageNameAt(long long stamp, std::string_view title, std::string_view offerId);

// imageNameAt with a fresh imageStamp.
std::string imageName(std::string_view title, std::string_view offerId);

} // namespace caskwell
