/*
 * Builds the OBS settings dialog from the settings in force, and hands a new ObsSettings to the
 * control only when OK is pressed with a readable address. refresh() keeps the widgets' enabled
 * state and the status line in step with the use check box, the address field and the link. The
 * link is told to call refresh() on each status change from the constructor until the destructor
 * clears that handler, so the status line follows the link live while the dialog exists.
 */
#include "obs/qtobsdialog.h"

#include "obs/obscontrol.h"
#include "obs/obslink.h"
#include "subdisplay/subdisplaylogic.h"
#include "windows/qt/dialogbuttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qc {

namespace {

// Each field gets an object name so it can be found by name, and it is parented to the dialog,
// which deletes it.
QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

// Lets literal names be passed; they reach the QString overload through QLatin1String.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text)
{
    return lineEdit(parent, QLatin1String(name), text);
}

} // namespace

QtObsDialog::QtObsDialog(ObsControl& control, ObsLink& link, QWidget* parent)
    : QDialog(parent), control_(control), link_(link)
{
    setObjectName(QStringLiteral("frmObs"));
    setWindowTitle(QStringLiteral("OBS 連携 - Quillcast"));
    // Every widget starts from the settings in force; nothing reaches the control before OK.
    const ObsSettings& settings = control.settings();

    use_ = new QCheckBox(QStringLiteral("表示のテキストを OBS のテキストソースに送る"), this);
    use_->setObjectName(QStringLiteral("chkObsUse"));
    use_->setChecked(settings.use);
    address_ = lineEdit(this, "txtObsAddress", settings.address.text());
    password_ = lineEdit(this, "txtObsPassword", settings.password);
    password_->setEchoMode(QLineEdit::Password);
    showPassword_ = new QCheckBox(QStringLiteral("表示する"), this);
    showPassword_->setObjectName(QStringLiteral("chkObsShowPassword"));
    textSource_ = lineEdit(this, "txtObsTextSource", settings.textSource);
    look_ = new QCheckBox(QStringLiteral("フォントと文字の色も送る"), this);
    look_->setObjectName(QStringLiteral("chkObsLook"));
    look_->setChecked(settings.look);
    // Row 0 holds the heading across three columns and row 1 the column titles, so sub display id
    // sits in row id + 2: id 0 in row 2, id 4 in row 6.
    auto* subSources = new QGridLayout;
    subSources->addWidget(new QLabel(QStringLiteral("サブ表示のソース名（空：送らない）"), this), 0, 0, 1, 3);
    subSources->addWidget(new QLabel(QStringLiteral("テキスト"), this), 1, 1);
    subSources->addWidget(new QLabel(QStringLiteral("画像"), this), 1, 2);
    for (int id = 0; id < kObsSubDisplays; ++id) {
        const std::size_t at = std::size_t(id);
        // The index makes the names txtObsSubText0 to txtObsSubText4 and txtObsSubPicture0 to
        // txtObsSubPicture4.
        subTexts_[at] = lineEdit(this, QStringLiteral("txtObsSubText%1").arg(id), settings.subTextSources[at]);
        subPictures_[at] = lineEdit(this, QStringLiteral("txtObsSubPicture%1").arg(id), settings.subPictureSources[at]);
        subSources->addWidget(new QLabel(subDisplayTitle(id), this), id + 2, 0);
        subSources->addWidget(subTexts_[at], id + 2, 1);
        subSources->addWidget(subPictures_[at], id + 2, 2);
    }
    textFolder_ = lineEdit(this, "txtObsTextFolder", settings.textFolder);
    textFolder_->setPlaceholderText(QStringLiteral("（書き出さない）"));
    textFolder_->setToolTip(QStringLiteral("now.txt・next.txt・title.txt・line.txt を毎ステップ書き出すフォルダ"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblObsStatus"));
    status_->setWordWrap(true);

    QDialogButtonBox* buttons = okCancelButtons(*this);

    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(password_, 1);
    passwordRow->addWidget(showPassword_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("アドレス："), address_);
    form->addRow(QStringLiteral("パスワード："), passwordRow);
    form->addRow(QStringLiteral("テキストソース名："), textSource_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(use_);
    layout->addLayout(form);
    layout->addWidget(look_);
    layout->addLayout(subSources);
    auto* folderForm = new QFormLayout;
    folderForm->addRow(QStringLiteral("テキストファイルのフォルダ："), textFolder_);
    layout->addLayout(folderForm);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    connect(showPassword_, &QCheckBox::toggled, this, [this](bool shown) {
        password_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    // The address is checked again on every keystroke, so the format hint shows while it is being
    // typed.
    connect(use_, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(address_, &QLineEdit::textChanged, this, [this] { refresh(); });
    // When chosen() gives nullopt, the dialog stays open and nothing is applied.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (const std::optional<ObsSettings> settings = chosen()) {
            control_.apply(*settings);
            accept();
        }
    });
    // From here the link calls into this dialog, which is why the destructor must clear the
    // handler.
    link_.setStatusHandler([this] { refresh(); });
    refresh();
    adjustSize();
}

QtObsDialog::~QtObsDialog()
{
    // Without this, a status change after the dialog is gone would call refresh() on a deleted
    // object.
    link_.setStatusHandler({});
}

std::optional<ObsSettings> QtObsDialog::chosen() const
{
    // The address is trimmed first; text that obsAddressOf cannot read makes the whole choice
    // nullopt.
    const std::optional<ObsAddress> address = obsAddressOf(address_->text().trimmed());
    if (!address)
        return std::nullopt;
    ObsSettings settings = control_.settings();
    settings.use = use_->isChecked();
    settings.address = *address;
    // The password is kept exactly as typed, spaces included.
    settings.password = password_->text();
    // A blank or all-space name falls back to the default source name, so "  " gives "Quillcast".
    settings.textSource = textSource_->text().trimmed().isEmpty() ? ObsSettings{}.textSource : textSource_->text().trimmed();
    settings.look = look_->isChecked();
    for (std::size_t id = 0; id < subTexts_.size(); ++id) {
        // Trimmed; an empty name means that sub display's input is not sent.
        settings.subTextSources[id] = subTexts_[id]->text().trimmed();
        settings.subPictureSources[id] = subPictures_[id]->text().trimmed();
    }
    settings.textFolder = textFolder_->text().trimmed();
    return settings;
}

void QtObsDialog::refresh()
{
    // The folder field is in neither list, so it stays editable while the check box is off.
    for (QWidget* part : {static_cast<QWidget*>(address_), static_cast<QWidget*>(password_),
                          static_cast<QWidget*>(showPassword_), static_cast<QWidget*>(textSource_),
                          static_cast<QWidget*>(look_)})
        part->setEnabled(use_->isChecked());
    for (std::size_t id = 0; id < subTexts_.size(); ++id) {
        subTexts_[id]->setEnabled(use_->isChecked());
        subPictures_[id]->setEnabled(use_->isChecked());
    }
    // The hint replaces the link's status only while OBS is switched on; with it off, a bad
    // address still shows the link's status.
    if (use_->isChecked() && !obsAddressOf(address_->text().trimmed())) {
        status_->setText(QStringLiteral("アドレスは 127.0.0.1:4455 のように書きます"));
        return;
    }
    status_->setText(obsStatusText(link_.status(), link_.obsVersion(), link_.inputCreated()));
}

} // namespace qc
