#include "windows/qt/controlfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace qc {

namespace {

// Captions are never set smaller than this; past it, the control widens.
constexpr qreal kSmallestPointSize = 6.0;
constexpr qreal kPointStep = 0.5;
// Room left between a window's edge and a control that had reached past it.
constexpr int kEdgeRoom = 2;

// A button's text as drawn: "&" marks the key letter, "&&" is drawn as "&".
QString withoutMnemonic(const QString& text)
{
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        drawn += text[i];
    }
    return drawn;
}

QString captionOf(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return withoutMnemonic(button->text());
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // Pictures and wrapped texts take the room they are given.
        if (label->wordWrap() || label->textFormat() == Qt::RichText)
            return {};
        return label->text();
    }
    return {};
}

// The part of the control that its caption is drawn in.
int captionWidth(const QWidget& control)
{
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return control.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return control.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents = control.style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The style draws the caption inside its button margin on both sides.
        return contents.width() - 2 * control.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->contentsRect().width() - std::max(0, label->indent()) - 2 * label->margin();
    return control.width();
}

void fitCaption(QWidget& control)
{
    CaptionRoom room = captionRoom(control);
    if (room.needed <= room.available)
        return;
    QFont font = control.font();
    qreal size = font.pointSizeF();
    while (room.needed > room.available && size - kPointStep >= kSmallestPointSize) {
        size -= kPointStep;
        font.setPointSizeF(size);
        control.setFont(font);
        room = captionRoom(control);
    }
    if (room.needed > room.available) {
        const int more = room.needed - room.available;
        control.setGeometry(std::max(0, control.x() - more / 2), control.y(), control.width() + more, control.height());
    }
}

} // namespace

CaptionRoom captionRoom(const QWidget& control)
{
    const QString caption = captionOf(control);
    if (caption.isEmpty())
        return {};
    return {control.fontMetrics().horizontalAdvance(caption), captionWidth(control)};
}

void fitControls(QWidget& window)
{
    // Only the designed windows have a fixed size; the others lay out what they show themselves.
    if (window.minimumSize() != window.maximumSize())
        return;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Controls of no size hold values and are not to be seen.
        if (control->window() == &window && !control->size().isEmpty())
            fitCaption(*control);
    }
    QRect controls;
    for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && !control->size().isEmpty())
            controls |= control->geometry();
    }
    if (controls.isNull())
        return;
    QSize size = window.size();
    if (controls.right() >= size.width())
        size.setWidth(controls.right() + 1 + kEdgeRoom);
    if (controls.bottom() >= size.height())
        size.setHeight(controls.bottom() + 1 + kEdgeRoom);
    if (size != window.size())
        window.setFixedSize(size);
}

} // namespace qc
