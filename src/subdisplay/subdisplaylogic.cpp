/*
 * Lays out one sub display window over its view: a picture area, a text label and a caption, all
 * in twips. Changes to the picture or a label record frame sizes in layout_; resizeWindow then
 * sets the window to the largest frame plus the caption band, and onResize clamps the size and
 * centres the contents. The window shares its request and applied records with the commands side.
 * onLoad fills load defaults into the request, and the picture and label updates read applied, so
 * applied must be set before those calls. onUnload empties applied and the layout.
 */
#include "subdisplay/subdisplaylogic.h"

#include "platform/fontprobe.h"
#include "platform/screen.h"
#include "settings/settings.h"
#include "subdisplay/subdisplaygeometry.h"
#include "subdisplay/subdisplayhost.h"
#include "windows/scriptwindowkeys.h"
#include "windows/windowmanager.h"
#include "windows/windownames.h"

#include <algorithm>
#include <cmath>

namespace qc {

namespace {

constexpr int kMinWidth = kSubMinWidth;
constexpr int kMinHeight = kSubMinHeight;
// Twips added to every computed left and top, so centred contents never start at 0.
constexpr int kMargin = 50;
// What a text or caption gets around it beyond the frame allowance.
constexpr int kLabelRoom = 500;
// Extra height a caption band gets beyond the caption's own height, with no frame allowance added.
constexpr int kCaptionBandRoom = 200;

// Half a length, halves going to the even neighbour; nothing below 0.
int half(int length)
{
    // With the default rounding mode: half(7) = 4, half(5) = 2, half(-30) = 0.
    return length < 0 ? 0 : int(std::nearbyint(length / 2.0));
}

} // namespace

QString subDisplayTitle(int id)
{
    static const char16_t* const titles[] = {u"サブ表示０", u"サブ表示１", u"サブ表示２", u"サブ表示３",
                                             u"サブ表示４"};
    // Any id outside 0 to kSubDisplayCount − 1 gets the first title.
    return QString::fromUtf16(titles[(id >= 0 && id < kSubDisplayCount) ? id : 0]);
}

SubDisplayLogic::SubDisplayLogic(SubDisplayView& view, Parts parts, const Screen& screen)
    : view_(view), parts_(parts), screen_(screen)
{
    textFont_.face = kDefaultFontName;
    captionFont_.face = kDefaultFontName;
}

int SubDisplayLogic::maxWidth() const
{
    return subMaxWidth(screen_);
}

int SubDisplayLogic::maxHeight() const
{
    return subMaxHeight(screen_);
}

int SubDisplayLogic::winTuneWidth() const
{
    return parts_.settings.winTuneWidth;
}

int SubDisplayLogic::winTuneHeight() const
{
    return parts_.settings.winTuneHeight;
}

void SubDisplayLogic::onLoad()
{
    // attach makes this window known to the host, which applyRequest asks for it right after
    // loading.
    parts_.host.attach(*this, parts_.id);
    view_.setTitle(subDisplayTitle(parts_.id));
    const WindowRect area = view_.pictureArea();
    view_.placePictureArea({kMargin, kMargin, area.width, area.height});
    // The window starts at its picture area plus the settings' frame allowance; resizeWindow also
    // runs onResize to place the contents.
    resizeWindow(area.width + winTuneWidth(), area.height + winTuneHeight());

    // The defaults of the request that opens the window: its reset place, and its default size
    // unless a picture, a text or a caption of the same request gives it one.
    SubRequest& request = parts_.request;
    for (const std::size_t slot : {subslot::Left, subslot::Top}) {
        if (request[slot].isEmpty())
            request[slot] = QStringLiteral("reset");
    }
    if (request[subslot::PicFileName].isEmpty()) {
        for (const std::size_t slot : {subslot::Width, subslot::Height}) {
            if (request[slot].isEmpty())
                request[slot] = QStringLiteral("@reset");
        }
    }
}

void SubDisplayLogic::onResize()
{
    // A maximised window is returned to normal size; a window still in any other state is not laid
    // out.
    if (view_.windowState() == WindowState::Maximized)
        view_.setWindowState(WindowState::Normal);
    if (view_.windowState() != WindowState::Normal)
        return;

    WindowRect rect = view_.rect();
    // The size is held between the minimum and the screen-derived maximum, and only a size that
    // had to change is written back.
    const int width = std::min(std::max(rect.width, kMinWidth), maxWidth());
    const int height = std::min(std::max(rect.height, kMinHeight), maxHeight());
    if (width != rect.width || height != rect.height) {
        view_.resizeTo(width, height);
        rect.width = width;
        rect.height = height;
    }

    // Picture and text centred above the caption band, the caption centred on the bottom edge;
    // content larger than the window starts at the margin.
    const int band = layout_.captionBandHeight;
    WindowRect area = view_.pictureArea();
    // For example, a 6000-twip-wide window with a 3000-twip picture area and a 120-twip allowance
    // puts the area at half(2880) + 50 = 1490.
    area.left = half(rect.width - area.width - winTuneWidth()) + kMargin;
    area.top = half(rect.height - area.height - band - winTuneHeight()) + kMargin;
    view_.placePictureArea(area);

    const TwipSize caption = view_.labelSize(SubLabel::Caption);
    // The caption sits flush with the bottom of the client area, and never above 0.
    view_.placeLabel(SubLabel::Caption, half(rect.width - caption.width - winTuneWidth()) + kMargin,
                     std::max(0, rect.height - caption.height - winTuneHeight()));

    const TwipSize text = view_.labelSize(SubLabel::Text);
    view_.placeLabel(SubLabel::Text, half(rect.width - text.width - winTuneWidth()) + kMargin,
                     half(rect.height - text.height - band - winTuneHeight()) + kMargin);
}

void SubDisplayLogic::onQueryUnload()
{
    view_.hideWindow();
}

// Closing forgets everything: the next use starts from the load defaults.
void SubDisplayLogic::onUnload()
{
    parts_.applied.fill(QString());
    layout_ = {};
    parts_.windows.subDisplayClosed(parts_.id);
    parts_.host.detach(parts_.id);
}

void SubDisplayLogic::onClick()
{
    fit();
}

void SubDisplayLogic::onCaptionClick()
{
    keepOnScreen();
}

bool SubDisplayLogic::onKeyPress(QChar key)
{
    return handleScriptWindowKey(key, parts_.windows, parts_.flags);
}

// Frame sizes already include the allowance and padding, so the largest of them is the window
// size; a zero frame means that part is absent.
int SubDisplayLogic::subDisplayWidth() const
{
    return std::max({layout_.pictureFrameWidth, layout_.textFrameWidth, layout_.captionFrameWidth});
}

int SubDisplayLogic::subDisplayHeight() const
{
    return std::max(layout_.pictureFrameHeight, layout_.textFrameHeight) + layout_.captionBandHeight;
}

// onResize runs after every programmatic resize, so the contents are clamped and centred again.
void SubDisplayLogic::resizeWindow(int width, int height)
{
    view_.resizeTo(width, height);
    onResize();
}

void SubDisplayLogic::setWidth(int width)
{
    resizeWindow(width, view_.rect().height);
}

void SubDisplayLogic::setHeight(int height)
{
    resizeWindow(view_.rect().width, height);
}

void SubDisplayLogic::moveTo(int left, int top)
{
    view_.moveTo(left, top);
}

// Growing by 10 twips and shrinking back runs two more layouts and leaves the window at the size
// it had.
void SubDisplayLogic::nudge()
{
    const WindowRect rect = view_.rect();
    resizeWindow(rect.width + 10, rect.height + 10);
    resizeWindow(rect.width, rect.height);
}

void SubDisplayLogic::fit()
{
    const WindowRect area = view_.pictureArea();
    resizeWindow(subDisplayWidth(), subDisplayHeight());
    // The picture area is read before fitting. Only when it exceeds the minimum size on both axes
    // is it pinned to the margin, and only along each axis where the picture frame alone sets the
    // window size.
    if (area.width + winTuneWidth() > kMinWidth && area.height + winTuneHeight() > kMinHeight) {
        const WindowRect rect = view_.rect();
        WindowRect moved = view_.pictureArea();
        if (layout_.pictureFrameWidth == rect.width)
            moved.left = kMargin;
        if (layout_.pictureFrameHeight == rect.height)
            moved.top = kMargin;
        view_.placePictureArea(moved);
    }
    keepOnScreen();
}

void SubDisplayLogic::keepOnScreen()
{
    parts_.windows.keepOnScreen(windowname::subDisplay(parts_.id));
}

void SubDisplayLogic::loadPicture(const QString& path)
{
    view_.loadPicture(path);
    loaderChanged();
}

void SubDisplayLogic::loaderChanged()
{
    // With no picture file in force the sizes are zeroed, which makes effectivePicturePercent
    // answer "100"; otherwise the loader's outer size is what gets measured against the screen.
    if (parts_.applied[subslot::PicFileName].isEmpty()) {
        layout_.naturalWidth = layout_.naturalHeight = 0;
        layout_.loaderWidth = layout_.loaderHeight = 0;
        return;
    }
    const LoadedPicture picture = view_.loadedPicture();
    layout_.naturalWidth = picture.natural.width;
    layout_.naturalHeight = picture.natural.height;
    layout_.loaderWidth = picture.outer.width;
    layout_.loaderHeight = picture.outer.height;
}

// The picture area grows by a small border around the picture drawn at `percent` of its
// natural size from the top-left corner.
void SubDisplayLogic::drawPicture(double percent, bool mirrored)
{
    const double scale = percent / 100.0;
    WindowRect area = view_.pictureArea();
    // The area gets 60 twips beyond the scaled picture: a 4000 by 3000 natural picture at 50 %
    // gives a 2060 by 1560 area holding a 2000 by 1500 drawing.
    area.width = int(std::nearbyint(layout_.naturalWidth * scale + 60));
    area.height = int(std::nearbyint(layout_.naturalHeight * scale + 60));
    view_.placePictureArea(area);
    view_.drawPicture({int(std::nearbyint(layout_.naturalWidth * scale)),
                       int(std::nearbyint(layout_.naturalHeight * scale))},
                      mirrored);
}

void SubDisplayLogic::setPictureChange(const QString& text)
{
    // Any text but "0" counts as a change.
    if (text != u"0")
        pictureAreaChanged();
}

void SubDisplayLogic::removePicture()
{
    view_.clearPictureArea();
    WindowRect area = view_.pictureArea();
    // The emptied area shrinks to the minimum window size.
    area.width = kMinWidth;
    area.height = kMinHeight;
    view_.placePictureArea(area);
}

void SubDisplayLogic::pictureAreaChanged()
{
    if (!parts_.applied[subslot::PicFileName].isEmpty()) {
        const WindowRect area = view_.pictureArea();
        // The picture frame is the area plus the frame allowance, held between the minimum and
        // maximum window sizes.
        layout_.pictureFrameWidth = std::min(std::max(area.width + winTuneWidth(), kMinWidth), maxWidth());
        layout_.pictureFrameHeight = std::min(std::max(area.height + winTuneHeight(), kMinHeight), maxHeight());
        view_.setPictureAreaVisible(true);
        resizeWindow(subDisplayWidth(), subDisplayHeight());
    } else {
        layout_.pictureFrameWidth = layout_.pictureFrameHeight = 0;
        view_.setPictureAreaVisible(false);
    }
    // Without a picture the frame is zeroed and hidden, and only nudge lays the window out again.
    nudge();
}

void SubDisplayLogic::setLabelText(SubLabel label, const QString& text)
{
    QString& shown = label == SubLabel::Text ? shownText_ : shownCaption_;
    // Setting the text already shown does nothing, not even a re-measure.
    if (text == shown)
        return;
    shown = text;
    view_.setLabelText(label, text);
    if (label == SubLabel::Text)
        textChanged();
    else
        captionChanged();
}

void SubDisplayLogic::setLabelFont(SubLabel label, const LabelFont& font)
{
    (label == SubLabel::Text ? textFont_ : captionFont_) = font;
    // No measurement happens here; the caller measures when the font change should affect the
    // size.
    view_.setLabelFont(label, font);
}

void SubDisplayLogic::measureLabel(SubLabel label)
{
    const TwipSize size = view_.labelSize(label);
    // For example, a 3000-twip-wide label with a 120-twip allowance gives a 3620-twip frame,
    // within the minimum and maximum widths.
    const int width = std::min(std::max(size.width + winTuneWidth() + kLabelRoom, kMinWidth), maxWidth());
    if (label == SubLabel::Text) {
        layout_.textFrameWidth = width;
        layout_.textFrameHeight =
            std::min(std::max(size.height + winTuneHeight() + kLabelRoom, kMinHeight), maxHeight());
    } else {
        layout_.captionFrameWidth = width;
        // The caption band has no minimum height, only the maximum.
        layout_.captionBandHeight = std::min(size.height + kCaptionBandRoom, maxHeight());
    }
}

void SubDisplayLogic::textChanged()
{
    // Whether the label shows depends on applied's text rather than the text just set, so the
    // caller must update applied first.
    if (!parts_.applied[subslot::Text].isEmpty()) {
        measureLabel(SubLabel::Text);
        view_.setLabelVisible(SubLabel::Text, true);
    } else {
        layout_.textFrameWidth = layout_.textFrameHeight = 0;
        view_.setLabelVisible(SubLabel::Text, false);
    }
    // The window is resized to its content even when the text was removed, and nudge then runs
    // another layout pass.
    resizeWindow(subDisplayWidth(), subDisplayHeight());
    nudge();
}

void SubDisplayLogic::captionChanged()
{
    if (!parts_.applied[subslot::Caption].isEmpty()) {
        measureLabel(SubLabel::Caption);
        view_.setLabelVisible(SubLabel::Caption, true);
    } else {
        layout_.captionFrameWidth = layout_.captionBandHeight = 0;
        view_.setLabelVisible(SubLabel::Caption, false);
    }
    resizeWindow(subDisplayWidth(), subDisplayHeight());
    nudge();
}

} // namespace qc
