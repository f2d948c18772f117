#pragma once

#include "obs/obssettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qc {

class ObsControl;
class ObsLink;

// OBS's switch for the operator: on or off, where OBS listens and its password (hidden unless
// asked), the text input's name and whether the look goes too, the inputs of each sub
// display's text and picture, the folder for the step as
// text files, and a line that tells live how the link stands. OK keeps the choice and puts it
// in force.
class QtObsDialog : public QDialog {
public:
    QtObsDialog(ObsControl& control, ObsLink& link, QWidget* parent = nullptr);
    ~QtObsDialog() override;

private:
    std::optional<ObsSettings> chosen() const;
    void refresh();

    ObsControl& control_;
    ObsLink& link_;
    QCheckBox* use_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* showPassword_ = nullptr;
    QLineEdit* textSource_ = nullptr;
    QCheckBox* look_ = nullptr;
    std::array<QLineEdit*, kObsSubDisplays> subTexts_{};
    std::array<QLineEdit*, kObsSubDisplays> subPictures_{};
    QLineEdit* textFolder_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace qc
