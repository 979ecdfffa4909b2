#pragma once

#include <QDialog>

class QImage;
class TImage;

// The block diagram of the data logger system in a window of its own.
class TImageForm : public QDialog
{
    Q_OBJECT

public:
    explicit TImageForm(QWidget *parent = nullptr);

    static constexpr int ClientWidth = 525;
    static constexpr int ClientHeight = 700;

    // Shows the diagram modally; the main window takes no input meanwhile.
    // name is what a screen reader calls it (the window has no title).
    void showDiagram(const QImage &diagram, const QString &name);
    const QImage &diagram() const;

    // Where the viewer goes on a screen of the given size: centred across,
    // and centred down only on screens wider than 1024 pixels (on smaller
    // ones the tall window starts at the top edge).
    static QPoint placement(const QSize &screen, const QSize &window);
    // Places the viewer by its frame, once the frame the window manager will
    // give it is known (before its first showing); later showings keep
    // where the user left it.
    void placeByFrame(const QMargins &frame);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormKeyPress(QKeyEvent *event);

    TImage *Image1 = nullptr;
    bool FPlacedByFrame = false;
};
