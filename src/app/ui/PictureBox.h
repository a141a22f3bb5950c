#pragma once

#include <QImage>
#include <QLabel>

namespace app
{

// A picture that fills its box keeping its proportions; an empty picture shows nothing.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr) : QLabel(parent) {}
    // Loads a picture file of the program folder by name; false (and the picture cleared) when
    // it is missing or unreadable.
    bool loadFile(const QString& folder, const QString& name);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_image;
};

} // namespace app
