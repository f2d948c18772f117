/*
 * Shows the presentation's text in a Qt window and hands its input to DisplayWindowLogic, which
 * drives the window back through the setters here. The text box, a small cursor box and three
 * banner pictures are children of the window; eventFilter routes their key presses, key releases,
 * focus loss and clicks to the matching logic handlers. Positions and sizes arrive in twips and
 * are converted for the screen. Sizing goes through sizer_, which is told whenever the window
 * moves or resizes. Text is shown with "\n" breaks and very long lines cut, and read back with
 * program line breaks.
 */
#include "presentation/qtdisplaywindow.h"

#include "platform/fontprobe.h"
#include "platform/linebreaks.h"
#include "windows/qt/artwork.h"
#include "presentation/qtbanners.h"
#include "windows/qt/keypreview.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qc {

namespace {

// Left edges in twips of the three banners, in the order of banners_; showBanners sets them on one
// row at a shared top.
constexpr int kBannerLefts[] = {50, 4670, 9290};

// Qt lays out one very long line in time that grows faster than its length (a line of a
// million characters freezes the window for minutes), and no audience reads such a line to
// its end: a shown line stops here. What is copied is not cut.
constexpr qsizetype kMostShownLineLength = 4096;

QString shownForm(const QString& text)
{
    // Split on "\n" so that each line is cut on its own; the join puts the breaks back.
    QStringList lines = desktopLineBreaks(text).split(u'\n');
    for (QString& line : lines) {
        // When the last kept unit is the high half of a surrogate pair, one fewer is kept so the
        // pair is not split: a 5000-unit line whose unit at index 4095 is a high surrogate keeps
        // 4095 units.
        if (line.size() > kMostShownLineLength)
            line.truncate(line[kMostShownLineLength - 1].isHighSurrogate() ? kMostShownLineLength - 1
                                                                           : kMostShownLineLength);
    }
    return lines.join(u'\n');
}

} // namespace

QtDisplayWindow::QtDisplayWindow(const Screen& screen, DisplayWindowLogic::Parts parts,
                                 DisplayWindowLogic::Services services)
    : screen_(screen), logic_(*this, parts, std::move(services)), sizer_(*this, screen)
{
    setObjectName(QStringLiteral("frmMi02"));
    setWindowTitle(QStringLiteral("表示"));
    setWindowIcon(quillcastIcon());
    // autoFillBackground makes Qt paint the palette's Window colour behind the children.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    setPalette(palette);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("txtShowTxt"));
    text_->setFont(QFont(kDefaultFontName));
    text_->setFrameShape(QFrame::NoFrame);
    text_->installEventFilter(this);
    // Mouse presses on a QPlainTextEdit arrive at its viewport, not at the widget, so both are
    // watched; clicks are taken only from the viewport.
    text_->viewport()->installEventFilter(this);

    cursorBox_ = new QLineEdit(this);
    cursorBox_->setObjectName(QStringLiteral("txtCursorCls"));
    // The box keeps this 10 by 10 pixel size; placeCursorBox only moves it.
    cursorBox_->resize(10, 10);
    cursorBox_->installEventFilter(this);

    const QPixmap pictures[] = {scriptGuideBanner(), previewGuideBanner(), markBanner()};
    const char* names[] = {"imgCm0", "imgCm1", "imgCm2"};
    for (std::size_t i = 0; i < banners_.size(); ++i) {
        banners_[i] = new QLabel(this);
        banners_[i]->setObjectName(QString::fromLatin1(names[i]));
        banners_[i]->setPixmap(pictures[i]);
        banners_[i]->resize(pictures[i].size());
        banners_[i]->hide();
        banners_[i]->installEventFilter(this);
        // Only the first two banners get the pointing hand, matching the two that open a page when
        // clicked.
        if (i < 2)
            banners_[i]->setCursor(Qt::PointingHandCursor);
    }

    new KeyPreview(*this, [this](QChar key) { return logic_.onKeyPress(key); });
}

bool QtDisplayWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Events on the text box and the cursor box go on to the default handling after the logic
    // hears them; only presses on a banner are consumed.
    if (watched == text_ || watched == text_->viewport()) {
        // Auto-repeated releases are skipped, so a held key reports one key-up when it is let go.
        if (type == QEvent::KeyPress)
            logic_.onTextKeyPress(keyCharacter(*static_cast<QKeyEvent*>(event)));
        else if (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            logic_.onTextKeyUp();
        else if (type == QEvent::FocusOut)
            logic_.onTextLostFocus();
        else if (isClick(*event) && watched == text_->viewport())
            logic_.onTextClick();
    } else if (watched == cursorBox_) {
        if (type == QEvent::KeyPress)
            logic_.onCursorBoxKeyPress(keyCharacter(*static_cast<QKeyEvent*>(event)));
        else if (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            logic_.onCursorBoxKeyUp();
    } else if (type == QEvent::MouseButtonPress) {
        // The first two banners open their pages; the third takes the click and does nothing.
        for (int i = 0; i < 3; ++i) {
            if (watched != banners_[std::size_t(i)])
                continue;
            if (i < 2 && isClick(*event))
                logic_.onBannerClick(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

WindowRect QtDisplayWindow::rect()
{
    // The rectangle includes the window system's frame, given in twips.
    return frameRectInTwips(*this, screen_);
}

void QtDisplayWindow::moveTo(int left, int top)
{
    moveFrameTo(*this, left, top, screen_);
}

void QtDisplayWindow::resizeTo(int width, int height)
{
    // Left to sizer_, which is told in resizeEvent and moveEvent when the frame may have changed.
    sizer_.resizeTo(width, height);
}

void QtDisplayWindow::setFontName(const QString& name)
{
    // Each font setter copies the current font and changes one attribute, so those set earlier
    // stay.
    QFont font = text_->font();
    font.setFamily(name);
    text_->setFont(font);
}

void QtDisplayWindow::setFontSize(int points)
{
    QFont font = text_->font();
    // Sizes below 1 point become 1: 0 or -5 gives 1.
    font.setPointSize(std::max(points, 1));
    text_->setFont(font);
}

void QtDisplayWindow::setBold(bool bold)
{
    QFont font = text_->font();
    font.setBold(bold);
    text_->setFont(font);
}

void QtDisplayWindow::setItalic(bool italic)
{
    QFont font = text_->font();
    font.setItalic(italic);
    text_->setFont(font);
}

void QtDisplayWindow::setTextColour(QPalette::ColorRole role, const QString& rgb)
{
    QPalette palette = text_->palette();
    // rgb comes without '#', as DisplayLook keeps it; the prefix makes a colour name QColor reads,
    // so "FF0000" gives red.
    palette.setColor(role, QColor(u'#' + rgb));
    text_->setPalette(palette);
}

void QtDisplayWindow::setForeColor(const QString& rgb)
{
    setTextColour(QPalette::Text, rgb);
}

void QtDisplayWindow::setBackColor(const QString& rgb)
{
    setTextColour(QPalette::Base, rgb);
}

void QtDisplayWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

WindowState QtDisplayWindow::windowState() const
{
    return windowStateOf(*this);
}

void QtDisplayWindow::setWindowState(WindowState state)
{
    setWindowStateOf(*this, state);
}

void QtDisplayWindow::hideWindow()
{
    hide();
}

void QtDisplayWindow::setText(const QString& text)
{
    // The box keeps the cut form, which text() then returns.
    text_->setPlainText(shownForm(text));
}

QString QtDisplayWindow::text() const
{
    // Turned back into the program's line breaks, the form setText is given.
    return programLineBreaks(text_->toPlainText());
}

void QtDisplayWindow::placeTextBox(const WindowRect& rect)
{
    // Width and height below 15 twips are raised to 15, so a 0 by 0 request gives 15 by 15 twips.
    text_->setGeometry(pixelRect(QRect(rect.left, rect.top, std::max(rect.width, 15), std::max(rect.height, 15)),
                                 screen_));
}

void QtDisplayWindow::showBanners(int top)
{
    for (std::size_t i = 0; i < banners_.size(); ++i) {
        // Each banner is moved before it is shown, so it never appears at its old place.
        banners_[i]->move(toPixels(kBannerLefts[i], screen_), toPixels(top, screen_));
        banners_[i]->show();
    }
}

void QtDisplayWindow::hideBanners()
{
    for (QLabel* banner : banners_)
        banner->hide();
}

void QtDisplayWindow::placeCursorBox(int left, int top)
{
    cursorBox_->move(toPixels(left, screen_), toPixels(top, screen_));
}

void QtDisplayWindow::clearCursorBox()
{
    cursorBox_->clear();
}

void QtDisplayWindow::focusCursorBox()
{
    cursorBox_->setFocus();
}

// The window system may have put its frame around the window by now.
void QtDisplayWindow::resizeEvent(QResizeEvent* event)
{
    sizer_.frameMayHaveChanged();
    QtOperatorWindow::resizeEvent(event);
}

void QtDisplayWindow::moveEvent(QMoveEvent* event)
{
    QtOperatorWindow::moveEvent(event);
    // Told after the base handling, while resizeEvent tells the sizer before it.
    sizer_.frameMayHaveChanged();
}

} // namespace qc
