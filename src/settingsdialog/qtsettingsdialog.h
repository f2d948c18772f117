#pragma once

#include "settingsdialog/settingsdialoglogic.h"
#include "windows/qt/placedwindow.h"

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qc {

// The dialogs the settings dialog opens over itself, each given a button where it is given.
struct MoreSettingsDialogs {
    std::function<void()> openRemote;  // below the voice software's button
    std::function<void()> openObs;     // at the lower left
    std::function<void()> openKeys;    // beside OBS's
};

// frmMi03, the settings dialog. It shows; SettingsDialogLogic rules.
class QtSettingsDialog : public QtFixedWindow<SettingsDialogView> {
public:
    QtSettingsDialog(const Screen& screen, SettingsDialogLogic::Parts parts, SettingsDialogLogic::Services services,
                     MoreSettingsDialogs more = {});

    SettingsDialogLogic& logic() { return logic_; }

    QString text(SettingsText field) const override;
    void setText(SettingsText field, const QString& text) override;
    bool isChecked(SettingsSwitch box) const override;
    void setChecked(SettingsSwitch box, bool checked) override;
    void showSwatch(SettingsSwatch swatch, const QString& rgb) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void windowResized() override { logic_.onResize(); }
    void windowClicked() override { logic_.onBackgroundClick(); }

private:
    QLabel* addLabel(const char* name, const QString& caption, QRect twips, bool filled = false);
    QPushButton* addButton(const char* name, const QString& caption, QRect twips);
    QLineEdit* addTextBox(SettingsText field, const char* name, QRect twips);
    QFrame* addSwatch(SettingsSwatch swatch, const char* name, QRect twips);
    void addSwitch(SettingsSwitch box, const char* name, int top, const char* labelName, const QString& caption);
    // Enter in a text box or the line limit moves the focus on, so the box's check runs.
    bool leaveBoxOnEnter();

    SettingsDialogLogic logic_;
    std::map<SettingsText, QLabel*> labels_;
    std::map<SettingsText, QLineEdit*> textBoxes_;
    std::map<QObject*, SettingsText> checkedBoxes_;
    std::map<SettingsSwitch, QCheckBox*> switches_;
    std::map<SettingsSwatch, QFrame*> swatches_;
    QComboBox* breakBox_ = nullptr;
};

} // namespace qc
