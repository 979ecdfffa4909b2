#pragma once

#include <QImage>
#include <QWidget>

// A picture box: draws its picture at natural size, centred, and scales a
// picture that does not fit down proportionally.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void setCentered(bool centered);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    bool m_centered = false;
};
