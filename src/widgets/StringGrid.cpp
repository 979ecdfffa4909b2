#include "widgets/StringGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleHints>
#include <QTimer>

#include <cmath>
#include <limits>
#include <utility>

namespace {
constexpr int GridLineWidth = 1;
constexpr int DefaultColWidth = 64;
constexpr int DefaultRowHeight = 24;

// The line editor draws its whole text on every paint, also when only its
// caret blinks, and a note may be very long. With a long text in it, the
// editor blinks the caret itself: it keeps how the caret's place looks with
// and without the caret, worked out once after each change, and a blink
// paints only that. The editor's own blinking is held at "shown" meanwhile.
class TCellEditor : public QLineEdit
{
public:
    explicit TCellEditor(QWidget *parent) : QLineEdit(parent), m_style(new CaretStyle(this))
    {
        m_style->setParent(this);
        setStyle(m_style);
        for (QObject *child : children()) {
            if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0)
                m_control = child;
        }
        if (m_control)
            m_control->installEventFilter(this);
        m_blink.setInterval(std::max(2, QGuiApplication::styleHints()->cursorFlashTime()) / 2);
        connect(&m_blink, &QTimer::timeout, this, &TCellEditor::blink);
    }

    static constexpr qsizetype LongText = 20000;

    // A long text is more than the line edit can take: it lays its whole
    // text out again on every key, which for a note of a megabyte takes a
    // third of a second and some 80 MB. Of a long text the line edit holds
    // only a part around the caret, the rest is kept aside as it is; the part
    // moves along with the caret, and what shows is the same. A selection
    // that reaches past the part, or a key that selects to either end, takes
    // the whole text in for as long as the selection lasts.
    QString fullText() const { return m_before + text() + m_after; }
    void setFullText(const QString &text)
    {
        m_before.clear();
        m_after.clear();
        if (text.size() <= LongText) {
            setText(text);
            return;
        }
        hold(text, text.size(), -1);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && holdsPart()
            && keyAcrossCut(static_cast<QKeyEvent *>(event)))
            return true;
        const bool handled = QLineEdit::event(event);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            settle();
            break;
        default:
            break;
        }
        return handled;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The editor's own blink timer is the only timer it runs here; its
        // beat is taken over where the caret is.
        if (watched == m_control && event->type() == QEvent::Timer && isLong() && hasFocus()) {
            if (!m_blink.isActive()) {
                m_caretShown = true;
                m_blink.start();
                blink();
            }
            return true;
        }
        return QLineEdit::eventFilter(watched, event);
    }

    void blink()
    {
        // Worked out here, outside painting, and only after a change.
        const Key key = currentKey();
        if (!(key == m_key)) {
            m_key = key;
            // Where the caret is costs as much as drawing the text: asked once.
            m_blinkRect = cursorRect().adjusted(-2, 0, 2, 0) & rect();
            m_withCaret = render(false);
            m_withoutCaret = render(true);
        }
        m_caretShown = !m_caretShown;
        m_blinking = true;
        update(m_blinkRect);
    }

    void paintEvent(QPaintEvent *event) override
    {
        const bool blink = std::exchange(m_blinking, false);
        if (!blink || !m_blinkRect.contains(event->rect()) || !isLong()) {
            m_blink.stop(); // anything else drawn shows the caret, as after a change
            m_caretShown = true;
            QLineEdit::paintEvent(event);
            return;
        }
        if (!(currentKey() == m_key)) {
            m_blink.stop();
            m_caretShown = true;
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.drawPixmap(m_blinkRect.topLeft(), m_caretShown ? m_withCaret : m_withoutCaret);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        m_blink.stop();
        QLineEdit::focusOutEvent(event);
    }

private:
    // Of a long text: this many characters are held around the caret, and
    // the caret is kept this far from where the held part is cut off (the
    // widest cell shows far fewer).
    static constexpr qsizetype Part = 4096;
    static constexpr qsizetype Reach = 512;

    bool holdsPart() const { return !m_before.isEmpty() || !m_after.isEmpty(); }
    // Whether the caret is blinked here: a held part is still some thousand
    // characters that the line edit would draw on every blink.
    bool isLong() const { return holdsPart() || text().size() > LongText; }

    // Keys that go to either end of the text.
    bool keyAcrossCut(QKeyEvent *key)
    {
        const bool toStart = key->matches(QKeySequence::MoveToStartOfLine)
                             || key->matches(QKeySequence::MoveToStartOfBlock)
                             || key->matches(QKeySequence::MoveToStartOfDocument);
        const bool toEnd = key->matches(QKeySequence::MoveToEndOfLine)
                           || key->matches(QKeySequence::MoveToEndOfBlock)
                           || key->matches(QKeySequence::MoveToEndOfDocument);
        if (toStart || toEnd) {
            const QString whole = fullText();
            m_before.clear();
            m_after.clear();
            const qsizetype at = toStart ? 0 : whole.size();
            hold(whole, at, toStart ? 0 : -1);
            key->accept();
            return true;
        }
        if (key->matches(QKeySequence::SelectStartOfLine)
            || key->matches(QKeySequence::SelectStartOfBlock)
            || key->matches(QKeySequence::SelectStartOfDocument)
            || key->matches(QKeySequence::SelectEndOfLine)
            || key->matches(QKeySequence::SelectEndOfBlock)
            || key->matches(QKeySequence::SelectEndOfDocument)
            || key->matches(QKeySequence::SelectAll))
            takeWhole();
        return false; // the line edit goes on with the key
    }

    // After anything that may have moved the caret or changed the text: the
    // held part follows the caret, and a long text is cut down to a part.
    void settle()
    {
        const qsizetype held = text().size();
        if (!holdsPart() && held <= LongText)
            return;
        const qsizetype caret = cursorPosition();
        const bool nearStart = !m_before.isEmpty();
        const bool nearEnd = !m_after.isEmpty();
        if (hasSelectedText()) {
            const qsizetype from = selectionStart(), to = from + selectionLength();
            if ((nearStart && from < Reach) || (nearEnd && held - to < Reach))
                takeWhole();
            return;
        }
        if ((nearStart && caret < Reach) || (nearEnd && held - caret < Reach) || held > LongText)
            hold(fullText(), m_before.size() + caret, firstShown());
    }

    // Where the text begins to show, in the whole text.
    qsizetype firstShown()
    {
        return m_before.size() + cursorPositionAt(QPoint(contentsRect().left(), height() / 2));
    }

    // The whole text into the line edit, with its selection and what shows.
    void takeWhole()
    {
        const qsizetype offset = m_before.size();
        const qsizetype shown = firstShown();
        const qsizetype caret = offset + cursorPosition();
        qsizetype anchor = caret;
        if (hasSelectedText()) {
            const qsizetype from = offset + selectionStart();
            const qsizetype to = from + selectionLength();
            anchor = caret == from ? to : from;
        }
        const QString whole = fullText();
        m_before.clear();
        m_after.clear();
        setText(whole);
        showFrom(shown);
        setSelection(int(anchor), int(caret - anchor));
    }

    // The part of text around the caret into the line edit, the rest kept
    // aside; shown is where the text is to begin to show (-1: wherever the
    // caret at the end of the part puts it).
    void hold(const QString &whole, qsizetype caret, qsizetype shown)
    {
        qsizetype start =
            std::clamp(caret - Part / 2, qsizetype(0), std::max(qsizetype(0), whole.size() - Part));
        qsizetype end = std::min(whole.size(), start + Part);
        // Never between the halves of a character or a letter and its marks.
        const auto inside = [&whole](qsizetype at) {
            return at > 0 && at < whole.size()
                   && (whole.at(at).isLowSurrogate() || whole.at(at).isMark());
        };
        while (inside(start))
            --start;
        while (inside(end))
            ++end;
        m_before = whole.first(start);
        m_after = whole.sliced(end);
        setText(whole.sliced(start, end - start));
        showFrom(shown < 0 ? -1 : shown - start);
        setCursorPosition(int(caret - start));
    }

    // The line edit scrolls its text only when it paints, and only as far as
    // keeps the caret in sight: painted once with the caret at the end and
    // once at the place to show first, that place comes to the left edge.
    void showFrom(qsizetype place)
    {
        end(false);
        scrollNow();
        if (place < 0)
            return;
        setCursorPosition(int(std::clamp(place, qsizetype(0), text().size())));
        scrollNow();
    }

    void scrollNow()
    {
        QPixmap pixmap(1, 1);
        QWidget::render(&pixmap, QPoint(), QRegion(0, 0, 1, 1), {});
    }

    QString m_before, m_after; // of a long text, what the line edit does not hold

    class CaretStyle : public QProxyStyle
    {
    public:
        explicit CaretStyle(const TCellEditor *editor) : m_editor(editor) { }
        int pixelMetric(PixelMetric metric, const QStyleOption *option,
                        const QWidget *widget) const override
        {
            // The editor asks without naming itself; this style is its alone.
            if (metric == PM_TextCursorWidth && m_editor->m_hideCaret)
                return 0;
            return QProxyStyle::pixelMetric(metric, option, widget);
        }

    private:
        const TCellEditor *m_editor;
    };

    // Everything that decides how the caret's place looks (the text's
    // scrolling moves only with these).
    struct Key
    {
        const QChar *text = nullptr;
        qsizetype length = -1;
        int cursor = -1, selectionStart = -1, selectionLength = -1;
        QSize size;
        qint64 palette = 0;
        QFont font;
        bool operator==(const Key &other) const
        {
            return text == other.text && length == other.length && cursor == other.cursor
                   && selectionStart == other.selectionStart
                   && selectionLength == other.selectionLength && size == other.size
                   && palette == other.palette && font == other.font;
        }
    };

    Key currentKey() const
    {
        const QString shown = text();
        return {shown.constData(), shown.size(), cursorPosition(),     selectionStart(),
                selectionLength(), size(),       palette().cacheKey(), font()};
    }

    QPixmap render(bool hideCaret)
    {
        const QRect place = m_blinkRect;
        QPixmap pixmap(place.size() * devicePixelRatio());
        pixmap.setDevicePixelRatio(devicePixelRatio());
        pixmap.fill(palette().color(QPalette::Base));
        m_hideCaret = hideCaret;
        QWidget::render(&pixmap, QPoint(), QRegion(place), RenderFlags(DrawChildren));
        m_hideCaret = false;
        return pixmap;
    }

    CaretStyle *m_style;
    QObject *m_control = nullptr;
    QTimer m_blink;
    bool m_caretShown = true;
    bool m_blinking = false;
    bool m_hideCaret = false;
    Key m_key;
    QRect m_blinkRect;
    QPixmap m_withCaret, m_withoutCaret;
};

} // namespace

TStringGrid::TStringGrid(int colCount, int rowCount, QWidget *parent)
    : QFrame(parent),
      m_colWidths(colCount, DefaultColWidth),
      m_rowHeights(rowCount, DefaultRowHeight),
      m_cells(colCount * rowCount)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QString TStringGrid::cell(int col, int row) const
{
    return m_cells.at(row * colCount() + col);
}

void TStringGrid::setCell(int col, int row, const QString &text)
{
    QString &cell = m_cells[row * colCount() + col];
    if (cell == text)
        return;
    cell = text;
    if (m_editor && col == m_col && row == m_row) {
        auto *editor = static_cast<TCellEditor *>(m_editor);
        if (editor->fullText() != text)
            editor->setFullText(text);
    }
    update(cellRect(col, row).translated(clientOrigin()));
    notifyAccessibility(QAccessible::NameChanged, col, row);
}

void TStringGrid::notifyAccessibility(QAccessible::Event type, int col, int row)
{
    if (!QAccessible::isActive())
        return;
    const int child = accessibleChildIndex(col, row);
    if (child < 0)
        return;
    QAccessibleEvent event(this, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

int TStringGrid::accessibleChildIndex(int col, int row) const
{
    if (m_colWidths.at(col) < 0)
        return -1;
    int shown = 0, before = 0;
    for (int c = 0; c < colCount(); ++c) {
        if (m_colWidths.at(c) < 0)
            continue;
        if (c < col)
            ++before;
        ++shown;
    }
    return row * shown + before;
}

void TStringGrid::setCellDescription(std::function<QString(int col, int row)> description)
{
    m_cellDescription = std::move(description);
}

QString TStringGrid::cellDescription(int col, int row) const
{
    return m_cellDescription ? m_cellDescription(col, row) : QString();
}

void TStringGrid::setColWidth(int col, int width)
{
    if (m_colWidths.at(col) == width)
        return;
    m_colWidths[col] = width;
    update();
}

void TStringGrid::setRowHeight(int row, int height)
{
    if (m_rowHeights.at(row) == height)
        return;
    m_rowHeights[row] = height;
    update();
}

void TStringGrid::setDefaultRowHeight(int height)
{
    m_rowHeights.fill(height);
    update();
}

void TStringGrid::setCol(int col)
{
    moveCurrent(col, m_row);
}

void TStringGrid::setRow(int row)
{
    moveCurrent(m_col, row);
}

bool TStringGrid::moveCurrent(int col, int row, bool reselect)
{
    col = std::clamp(col, int(FixedCols), colCount() - 1);
    row = std::clamp(row, int(FixedRows), rowCount() - 1);
    if (col == m_col && row == m_row && !reselect)
        return true;
    bool canSelect = true;
    emit selectCell(col, row, canSelect);
    if (!canSelect)
        return false;
    hideEditor();
    const QRect before = cellRect(m_col, m_row);
    m_col = col;
    m_row = row;
    update(before.translated(clientOrigin()));
    update(cellRect(m_col, m_row).translated(clientOrigin()));
    // A screen reader speaks the cell that became current.
    notifyAccessibility(QAccessible::Selection, m_col, m_row);
    if (hasFocus())
        notifyAccessibility(QAccessible::Focus, m_col, m_row);
    emit currentChanged(m_col, m_row);
    return true;
}

void TStringGrid::setEditorFont(const QFont &font)
{
    m_editorFont = font;
    if (m_editor)
        m_editor->setFont(font);
}

void TStringGrid::setEditingEnabled(bool enabled)
{
    if (m_editingEnabled == enabled)
        return;
    m_editingEnabled = enabled;
    if (!enabled)
        hideEditor();
}

int TStringGrid::visibleCol(int from, int step) const
{
    for (int col = from + step; col >= FixedCols && col < colCount(); col += step) {
        if (m_colWidths.at(col) >= 0)
            return col;
    }
    return from;
}

int TStringGrid::colLeft(int col) const
{
    int left = 0;
    for (int c = 0; c < col; ++c) {
        if (m_colWidths.at(c) >= 0)
            left += m_colWidths.at(c) + GridLineWidth;
    }
    return left;
}

int TStringGrid::rowTop(int row) const
{
    int top = 0;
    for (int r = 0; r < row; ++r)
        top += m_rowHeights.at(r) + GridLineWidth;
    return top;
}

QRect TStringGrid::cellRect(int col, int row) const
{
    if (m_colWidths.at(col) < 0)
        return {};
    return QRect(colLeft(col), rowTop(row), m_colWidths.at(col), m_rowHeights.at(row));
}

QPoint TStringGrid::cellAt(const QPoint &clientPos) const
{
    int col = -1;
    for (int c = 0, left = 0; c < colCount(); ++c) {
        const int width = m_colWidths.at(c);
        if (width < 0)
            continue;
        if (clientPos.x() >= left && clientPos.x() < left + width + GridLineWidth) {
            col = c;
            break;
        }
        left += width + GridLineWidth;
    }
    int row = -1;
    for (int r = 0, top = 0; r < rowCount(); ++r) {
        const int height = m_rowHeights.at(r);
        if (clientPos.y() >= top && clientPos.y() < top + height + GridLineWidth) {
            row = r;
            break;
        }
        top += height + GridLineWidth;
    }
    if (col < 0 || row < 0 || clientPos.x() < 0 || clientPos.y() < 0)
        return {-1, -1};
    return {col, row};
}

void TStringGrid::paintEvent(QPaintEvent *event)
{
    // The frame and the grid lines are one device pixel wide at every scale
    // (at 1.5 a logical pixel would come out one or two device pixels wide
    // by turns). They are what is left between the cells, which are laid out
    // in device pixels: a line's device pixel is the first one of its
    // logical pixel, and a cell takes every device pixel between its lines.
    // The frame's right and bottom lines take the last device pixel of the
    // grid, which at 1.5 is half in it.
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // In the window the grid need not begin on a device pixel (at 1.5 a
    // control at an odd place begins half-way into one): the lines are
    // counted from the device pixel the grid begins in, and the last line
    // takes the last device pixel that lies in the grid.
    const QPointF start = painter.deviceTransform().map(QPointF(0, 0));
    const QPointF offset(start.x() - std::floor(start.x() + 1e-6),
                         start.y() - std::floor(start.y() + 1e-6));
    const int left = offset.x() > 0 ? 1 : 0; // the first device pixel wholly in the grid
    const int top = offset.y() > 0 ? 1 : 0;
    const int right = int(std::ceil(width() * ratio + offset.x() - 1e-6)) - 1;
    const int bottom = int(std::ceil(height() * ratio + offset.y() - 1e-6)) - 1;
    const auto deviceX = [&](int logical) {
        return logical >= width() - 1
                   ? right
                   : std::max(left, int(std::floor(logical * ratio + offset.x() + 1e-6)));
    };
    const auto deviceY = [&](int logical) {
        return logical >= height() - 1
                   ? bottom
                   : std::max(top, int(std::floor(logical * ratio + offset.y() + 1e-6)));
    };
    const QTransform inDevicePixels = QTransform::fromTranslate(-offset.x(), -offset.y())
                                      * QTransform::fromScale(1 / ratio, 1 / ratio);

    painter.setWorldTransform(inDevicePixels);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)),
                     palette().color(QPalette::WindowText));
    painter.fillRect(QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1)),
                     palette().color(QPalette::Dark));

    // The current cell is marked while the grid has the keyboard focus, and
    // stays marked while the window is in the background with the focus left
    // on the grid: the window looks the same whether it is active or not,
    // also when it first appears, before the window manager activates it.
    const bool showsCurrentCell =
        hasFocus() || (!isActiveWindow() && window()->focusWidget() == this);
    const QPoint origin = clientOrigin();
    for (int row = 0; row < rowCount(); ++row) {
        for (int col = 0; col < colCount(); ++col) {
            const QRect rect = cellRect(col, row).translated(origin);
            // Only the cells that need it: two cells far apart must not
            // repaint all those between them.
            if (rect.isEmpty() || !event->region().intersects(rect.adjusted(-1, -1, 1, 1)))
                continue;
            const QRect area(QPoint(deviceX(rect.left() - 1) + 1, deviceY(rect.top() - 1) + 1),
                             QPoint(deviceX(rect.right() + 1) - 1, deviceY(rect.bottom() + 1) - 1));

            DrawState state;
            state.fixed = col < FixedCols || row < FixedRows;
            state.selected = !state.fixed && col == m_col && row == m_row;
            state.focused = state.selected && showsCurrentCell;
            state.area = inDevicePixels.mapRect(QRectF(area));
            const bool highlighted = state.focused;
            painter.save();
            painter.setWorldTransform(inDevicePixels);
            painter.setClipRect(area); // kept in device pixels from here on
            painter.resetTransform();
            painter.setBrush(palette().color(highlighted ? QPalette::Highlight : QPalette::Base));
            painter.setPen(
                palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
            if (isSignalConnected(QMetaMethod::fromSignal(&TStringGrid::drawCell)))
                emit drawCell(&painter, col, row, rect, state);
            else
                drawDefaultCell(&painter, col, row, rect, state);
            painter.restore();
        }
    }
}

void TStringGrid::drawDefaultCell(QPainter *painter, int col, int row, const QRect &rect,
                                  const DrawState &state)
{
    if (state.fixed)
        painter->setBrush(palette().color(QPalette::Button));
    painter->fillRect(state.area, painter->brush());
    painter->drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, cell(col, row));
}

void TStringGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint clientPos = event->position().toPoint() - clientOrigin();
    if (event->button() == Qt::LeftButton) {
        const QPoint target = cellAt(clientPos);
        if (target.x() >= FixedCols && target.y() >= FixedRows) {
            // A click selects its cell even when it is the current one already.
            const bool wasCurrent = target.x() == m_col && target.y() == m_row;
            if (moveCurrent(target.x(), target.y(), true) && wasCurrent && m_editingEnabled) {
                showEditor();
                m_openedByClick.start();
            }
        }
    }
    emit mouseDown(event->button(), event->modifiers(), clientPos);
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveCurrent(visibleCol(m_col, -1), m_row);
        break;
    case Qt::Key_Right:
        moveCurrent(visibleCol(m_col, +1), m_row);
        break;
    case Qt::Key_Up:
        moveCurrent(m_col, m_row - 1);
        break;
    case Qt::Key_Down:
        moveCurrent(m_col, m_row + 1);
        break;
    case Qt::Key_Home:
        moveCurrent(FixedCols, m_row);
        break;
    case Qt::Key_End:
        moveCurrent(colCount() - 1, m_row);
        break;
    case Qt::Key_PageUp:
        moveCurrent(m_col, FixedRows);
        break;
    case Qt::Key_PageDown:
        moveCurrent(m_col, rowCount() - 1);
        break;
    case Qt::Key_F2:
        if (!m_editingEnabled) {
            event->ignore();
            return;
        }
        showEditor();
        break;
    default:
        // A character beyond the first plane comes as two halves in one text.
        if (m_editingEnabled && QChar::isPrint(event->text().toUcs4().value(0))) {
            // The key goes on to the editor as typed there, which writes the
            // cell at once; what the cell held stays in front of it.
            showEditor();
            QApplication::sendEvent(m_editor, event);
            break;
        }
        event->ignore();
        return;
    }
    event->accept();
}

void TStringGrid::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update(cellRect(m_col, m_row).translated(clientOrigin()));
    // The toolkit tells of the grid itself once this returns; its cell
    // follows, so that a screen reader hears the table, then the cell.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                notifyAccessibility(QAccessible::Focus, m_col, m_row);
        },
        Qt::QueuedConnection);
}

void TStringGrid::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update(cellRect(m_col, m_row).translated(clientOrigin()));
}

bool TStringGrid::event(QEvent *event)
{
    // While the window is in the background its focus may pass to another
    // control and back without the grid hearing of it; whether the current
    // cell is marked is settled again when the window is activated or left.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update(cellRect(m_col, m_row).translated(clientOrigin()));
    return QFrame::event(event);
}

void TStringGrid::showEditor()
{
    if (!m_editor) {
        m_editor = new TCellEditor(this);
        m_editor->setFont(m_editorFont.resolveMask() ? m_editorFont : font());
        m_editor->setObjectName(QStringLiteral("InplaceEditor"));
        m_editor->setFrame(false);
        // It covers its cell entirely, so the cell beneath is not painted
        // again whenever the editor's caret blinks.
        m_editor->setAutoFillBackground(true);
        m_editor->setMaxLength(std::numeric_limits<int>::max()); // a note has no length limit
        connect(m_editor, &QLineEdit::textEdited, this, [this] {
            setCell(m_col, m_row, static_cast<TCellEditor *>(m_editor)->fullText());
            emit cellEdited(m_col, m_row);
        });
        m_editor->installEventFilter(this);
    }
    m_editedText = cell(m_col, m_row);
    m_editor->setGeometry(cellRect(m_col, m_row).translated(clientOrigin()));
    static_cast<TCellEditor *>(m_editor)->setFullText(m_editedText);
    m_editor->end(false);
    m_openedByClick.invalidate();
    m_editor->show();
    m_editor->setFocus();
}

bool TStringGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A click elsewhere ends the edit, keeping what was typed; the edit goes
    // on when the window or a menu only took the keys for a while.
    if (watched == m_editor && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Not while the focus is still on its way.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_editor && !m_editor->hasFocus())
                        hideEditor();
                },
                Qt::QueuedConnection);
        }
    }
    // The second click of a double click that began the edit lands on the
    // editor; it would put the caret under the pointer, or select a word
    // that the next key then replaces. The caret stays at the end.
    if (watched == m_editor && m_openedByClick.isValid()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick)) {
        if (m_openedByClick.elapsed() <= QApplication::doubleClickInterval()) {
            m_editor->end(false);
            if (event->type() == QEvent::MouseButtonDblClick)
                m_openedByClick.invalidate();
            return true;
        }
        m_openedByClick.invalidate();
    }
    // Enter ends editing and Escape takes the edit back; neither goes on to
    // the window, where they would press its buttons.
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            const int col = m_col, row = m_row;
            const bool takenBack = key == Qt::Key_Escape && cell(col, row) != m_editedText;
            if (takenBack)
                setCell(col, row, m_editedText);
            hideEditor();
            if (takenBack)
                emit cellEdited(col, row);
            setFocus();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool TStringGrid::isEditing() const
{
    return m_editor && m_editor->isVisible();
}

void TStringGrid::hideEditor()
{
    if (!m_editor || m_editor->isHidden())
        return;
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    if (hadFocus)
        setFocus();
}
