/*
 * Checks how the program's own file filters are turned into the filter strings Qt's file dialogs
 * take. Also checks that Qt's stock dialogs show Japanese button captions once the program
 * installs its Qt translations.
 */
#include "platform/desktop/qtcommondialogs.h"
#include "platform/desktop/qttranslations.h"
#include "settingsdialog/settingsdialoglogic.h"
#include "shell/mainwindowlogic.h"

#include "qtprinters.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qc {
namespace {

// A filter is written as label, a bar, then patterns split by semicolons. The Qt form is the label
// followed by the patterns, split by blanks, in parentheses. Several filters are joined with ";;".
TEST(CommonDialogs, FiltersReadAsAPersonWouldWriteThem)
{
    const struct {
        QString filter;
        const char* shown;
    } cases[] = {
        {kScriptFileFilter, "テキストファイル (*.txt);;すべて (*)"},
        {kVoiceSoftFilter, "プログラム (*);;デスクトップエントリ (*.desktop)"},
        {QStringLiteral("Pictures|*.png;*.jpg"), "Pictures (*.png *.jpg)"},
        {QStringLiteral("(*.txt)|*.txt"), "(*.txt) (*.txt)"},  // nothing but the patterns: kept
    };
    // A label made only of its patterns is kept as it stands, so the last case shows the patterns
    // twice. Each failure prints the source filter, which names the case.
    for (const auto& c : cases)
        EXPECT_EQ(qtNameFilter(c.filter), QString::fromUtf8(c.shown)) << c.filter.toStdString();
}

// Qt's own dialogs speak the program's language: its buttons, not only the program's texts.
TEST(CommonDialogs, QtsOwnDialogsReadJapanese)
{
    installQtTranslations(*QCoreApplication::instance());

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "キャンセル");

    QFileDialog files;
    // This makes Qt build its own widget dialog rather than the platform's, so findChild can reach
    // a QDialogButtonBox inside it.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList texts;
    for (const QAbstractButton* button : buttons->buttons())
        texts << button->text();
    // The open caption is looked for inside the joined captions rather than as a whole entry, so
    // extra characters around the word still pass. Cancel, on the next line, must match one entry
    // exactly.
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("開く"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(u'|').toStdString();
}

} // namespace
} // namespace qc
