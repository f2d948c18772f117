/*
 * The dialog builds one row per shortcut action: a description, a key editor filled from the
 * control's current settings, and a status label. Below the rows are the label for the desktop's
 * way and OK/Cancel. OK gathers the editors into `ShortcutSettings`, hands them to the control,
 * then closes. While the dialog exists it is the control's status handler, so statuses and the way
 * text refresh as the desktop answers; the destructor removes that handler.
 */
#include "shortcuts/qtshortcutsdialog.h"

#include "shortcuts/shortcutcontrol.h"
#include "windows/qt/dialogbuttons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QVBoxLayout>

namespace qc {

QtShortcutsDialog::QtShortcutsDialog(ShortcutControl& control, QWidget* parent) : QDialog(parent), control_(control)
{
    setObjectName(QStringLiteral("frmKeys"));
    setWindowTitle(QStringLiteral("グローバルショートカット - Quillcast"));

    auto* grid = new QGridLayout;
    for (int i = 0; i < kShortcutActions; ++i) {
        const ShortcutAction& action = shortcutActions()[std::size_t(i)];
        auto* editor = new QKeySequenceEdit(
            QKeySequence::fromString(control.settings().keys[std::size_t(i)], QKeySequence::PortableText), this);
        editor->setObjectName(QStringLiteral("txtKey") + action.key);
        editor->setClearButtonEnabled(true);
        // A global shortcut is one chord: what is typed after the first is dropped.
        connect(editor, &QKeySequenceEdit::editingFinished, editor, [editor] {
            // For example, Ctrl+A then B is cut back to Ctrl+A alone.
            if (editor->keySequence().count() > 1)
                editor->setKeySequence(QKeySequence(editor->keySequence()[0]));
        });
        auto* status = new QLabel(this);
        status->setObjectName(QStringLiteral("lblKey") + action.key);
        grid->addWidget(new QLabel(action.description + u'：', this), i, 0);
        grid->addWidget(editor, i, 1);
        grid->addWidget(status, i, 2);
        // Kept at the index of `shortcutActions()`, which `chosen` and `refresh` rely on.
        editors_[std::size_t(i)] = editor;
        statuses_[std::size_t(i)] = status;
    }
    way_ = new QLabel(this);
    way_->setObjectName(QStringLiteral("lblKeysWay"));
    way_->setWordWrap(true);
    way_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QDialogButtonBox* buttons = okCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(way_);
    layout->addWidget(buttons);

    // Only OK applies; Cancel closes and leaves the control as it was.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        control_.apply(chosen());
        accept();
    });
    // The handler captures `this`, which is why the destructor must clear it.
    control_.setStatusHandler([this] { refresh(); });
    refresh();
    adjustSize();
}

QtShortcutsDialog::~QtShortcutsDialog()
{
    // Leaves the control with no handler pointing at a deleted dialog.
    control_.setStatusHandler({});
}

ShortcutSettings QtShortcutsDialog::chosen() const
{
    ShortcutSettings settings;
    for (std::size_t i = 0; i < editors_.size(); ++i)
        settings.keys[i] = editors_[i]->keySequence().toString(QKeySequence::PortableText);
    return settings;
}

void QtShortcutsDialog::refresh()
{
    // Rewrites every row and the way text, whatever status changed.
    for (int i = 0; i < kShortcutActions; ++i)
        statuses_[std::size_t(i)]->setText(control_.statusText(i));
    way_->setText(shortcutWayText(control_.way()));
}

} // namespace qc
