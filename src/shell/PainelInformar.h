#pragma once

#include <QWidget>

namespace shell
{

// The information tile: the optional files the organiser may add to the program folder (ball
// sounds and pictures, the complement card file) and what company bingo is.
class PainelInformar : public QWidget
{
    Q_OBJECT
public:
    explicit PainelInformar(QWidget* parent = nullptr);

    // The text shown, as rich text.
    static QString text();
};

} // namespace shell
