#pragma once
// The strip below the tool bar: a picture of the chosen tool-bar item and its one-line prompt.

#include <QWidget>

namespace caskwell {

class Banner : public QWidget {
    Q_OBJECT
public:
    explicit Banner(QWidget* parent = nullptr);

    // The picture of tool-bar item 1 to 6.
    void setPicture(int item);
    void setPrompt(const QString& prompt);
    int picture() const { return picture_; }
    QString prompt() const { return prompt_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int picture_ = 1;
    QString prompt_;
};

} // namespace caskwell
