/*
 * Builds the operator's controller window in Qt, in a full or a simple layout, and forwards its
 * buttons, clip box, label clicks and keys to ControllerLogic, which updates the widgets through
 * the show, clear and focus methods. Positions are given in twips and turned into pixels for the
 * screen by pixelRect. The jump box and clip box are made only in the full layout, so jumpText,
 * clearJump and setClipChecked check them for null. Buttons are kept by kind for focusing, and
 * labels by widget so the event filter can route their clicks.
 */
#include "presentation/qtcontroller.h"

#include "platform/fontprobe.h"
#include "windows/qt/artwork.h"
#include "windows/designsizes.h"
#include "windows/qt/keypreview.h"
#include "windows/qt/widgetwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace qc {

namespace {

const QColor kWindowColour(0xC0, 0xC0, 0xFF);
const QColor kNextColour(0xE0, 0xF0, 0xFF);

// The 70 x 70 background picture: a faint quill mark on the window's colour.
QPixmap backgroundTile()
{
    // The tile is drawn once in the constructor and repeated by paintEvent over the whole client
    // area.
    QPixmap tile(70, 70);
    tile.fill(kWindowColour);
    QPainter painter(&tile);
    painter.setOpacity(0.06);
    // The 40-pixel mark at (15, 15) sits centred in the 70-pixel tile, with 15 pixels on each
    // side.
    painter.drawPixmap(15, 15, quillcastMark(40));
    return tile;
}

ClientSize clientOf(ControllerKind kind)
{
    // The size is chosen from the kind because it is passed to the base class before any member
    // exists.
    return kind == ControllerKind::Full ? kControllerClient : kSimpleControllerClient;
}

} // namespace

QtController::QtController(ControllerKind kind, const Screen& screen, ControllerLogic::Parts parts)
    : QtFixedWindow<ControllerView>(screen, clientOf(kind).width, clientOf(kind).height),
      logic_(*this, kind, parts, screen),
      tile_(backgroundTile())
{
    setObjectName(controllerName(kind));
    setWindowTitle(QStringLiteral("操作 - Quillcast"));
    setWindowIcon(quillcastIcon());
    setFont(QFont(kDefaultFontName));
    if (kind == ControllerKind::Full)
        buildFull();
    else
        buildSimple();
    // Each key character goes to the logic's onKeyPress, whose result is handed back to
    // KeyPreview.
    new KeyPreview(*this, [this](QChar key) { return logic_.onKeyPress(key); });
}

void QtController::buildFull()
{
    // Created before the widgets inside its area, so they are stacked above it.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("shpPointUp"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(pixelRect(QRect(4320, 0, 2415, 975), screen_));

    // The last argument is the flag handed to onLabelClick when the label is clicked: true only
    // for the two caption labels at the left.
    addLabel("lblMsg0", QStringLiteral("行目："), {360, 120, 615, 255}, true);
    pointer_ = addLabel("lblShowTxtPoint", QStringLiteral("0"), {1080, 120, 735, 255}, false);
    addLabel("lblMsg1", QStringLiteral("総行数："), {120, 360, 855, 255}, true);
    total_ = addLabel("lblShowTxtTotal", QStringLiteral("0"), {1080, 360, 735, 255}, false);
    addLabel("lblMsg3", QStringLiteral("読上げ："), {2400, 720, 735, 255}, false);
    addLabel("lblMsg2", QStringLiteral("飛び先行："), {4440, 120, 975, 255}, false);

    // Created in tab order.
    addButton(ControllerButton::Next, "cmdNext", QStringLiteral("次へ c"), {5640, 0, 975, 615});
    addButton(ControllerButton::NextClipOff, "cmdNextClpOff", QStringLiteral("Off"), {5640, 720, 975, 255});
    addButton(ControllerButton::Bottom, "cmdBottom", QStringLiteral("最後 v"), {6840, 0, 975, 615});
    clip_ = new QCheckBox(QStringLiteral("クリップ"), this);
    clip_->setObjectName(QStringLiteral("chkClip"));
    clip_->setGeometry(pixelRect(QRect(6840, 720, 975, 255), screen_));
    // clicked comes only from the operator's clicks, not from setChecked, so the logic hears only
    // real toggles.
    connect(clip_, &QCheckBox::clicked, this, [this](bool checked) { logic_.onClipToggled(checked); });
    addButton(ControllerButton::Cancel, "cmdCancel", QStringLiteral("キャンセル b"), {7920, 0, 975, 615});
    addButton(ControllerButton::Off, "cmdOff", QStringLiteral("終了"), {7920, 720, 975, 255});
    addButton(ControllerButton::Top, "cmdTop", QStringLiteral("先頭 z"), {2160, 0, 975, 615});
    addButton(ControllerButton::Back, "cmdBack", QStringLiteral("前へ x"), {3240, 0, 975, 615});
    addButton(ControllerButton::BackClipOff, "cmdBackClpOff", QStringLiteral("Off"), {3240, 720, 975, 255});
    jump_ = new QLineEdit(this);
    jump_->setObjectName(QStringLiteral("txtJump"));
    jump_->setGeometry(pixelRect(QRect(4560, 360, 855, 420), screen_));
    // Watched so that eventFilter can take Enter from the box.
    jump_->installEventFilter(this);
}

void QtController::buildSimple()
{
    addLabel("lblMsg0", QStringLiteral("行目："), {360, 120, 735, 255}, true);
    pointer_ = addLabel("lblShowTxtPoint", QStringLiteral("0"), {1080, 120, 735, 255}, false);
    addLabel("lblMsg1", QStringLiteral("総行数："), {120, 360, 975, 255}, true);
    total_ = addLabel("lblShowTxtTotal", QStringLiteral("0"), {1080, 360, 735, 255}, false);
    addButton(ControllerButton::Next, "cmdNext", QStringLiteral("次へ c"), {3600, 0, 735, 855});
    addButton(ControllerButton::Cancel, "cmdCancel", QStringLiteral("キャンセル b"), {4440, 0, 735, 855});
    addButton(ControllerButton::Top, "cmdTop", QStringLiteral("先頭 z"), {1920, 0, 735, 855});
    addButton(ControllerButton::Back, "cmdBack", QStringLiteral("前へ x"), {2760, 0, 735, 855});
}

QPushButton* QtController::addButton(ControllerButton button, const char* name, const QString& caption, QRect twips)
{
    auto* widget = new QPushButton(caption, this);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(pixelRect(twips, screen_));
    widget->setAutoDefault(false);
    if (button == ControllerButton::Next)
        widget->setStyleSheet(QStringLiteral("background-color: %1;").arg(kNextColour.name()));
    // The kind is captured by value, so each button reports its own kind to onButton.
    connect(widget, &QPushButton::clicked, this, [this, button] { logic_.onButton(button); });
    buttons_[button] = widget;
    return widget;
}

QLabel* QtController::addLabel(const char* name, const QString& text, QRect twips, bool bringsAllIntoView)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(pixelRect(twips, screen_));
    // Watched so that eventFilter can turn a click on the label into onLabelClick.
    label->installEventFilter(this);
    clickableLabels_[label] = bringsAllIntoView;
    return label;
}

bool QtController::eventFilter(QObject* watched, QEvent* event)
{
    if (isClick(*event)) {
        if (const auto it = clickableLabels_.find(watched); it != clickableLabels_.end()) {
            // The click is consumed and goes no further.
            logic_.onLabelClick(it->second);
            return true;
        }
    }
    // Enter ends the edit of the jump box without stepping; the number waits for Next.
    if (watched == jump_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Disabling the box takes the focus from it, which ends the edit; enabling it again
            // leaves it usable with its text intact.
            jump_->setEnabled(false);
            jump_->setEnabled(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QtController::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole client area with the tile, repeated from the top left.
    painter.drawTiledPixmap(QWidget::rect(), tile_);
}

void QtController::showPointer(int pointer)
{
    pointer_->setText(QString::number(pointer));
}

void QtController::showTotal(int lineCount)
{
    total_->setText(QString::number(lineCount));
}

QString QtController::jumpText() const
{
    // The simple layout has no jump box, which reads as empty text.
    return jump_ ? jump_->text() : QString();
}

void QtController::clearJump()
{
    if (jump_)
        jump_->clear();
}

void QtController::setClipChecked(bool checked)
{
    if (!clip_)
        return;
    // All signals from the box are blocked while it is set, so a state the logic asks for is not
    // sent back to it as an operator toggle.
    const QSignalBlocker quiet(clip_);
    clip_->setChecked(checked);
}

void QtController::focusButton(ControllerButton button)
{
    // Buttons missing from the simple layout are not in buttons_, so asking to focus one does
    // nothing.
    if (const auto it = buttons_.find(button); it != buttons_.end())
        it->second->setFocus();
}

} // namespace qc
