// A character the project's or a library's file cannot hold (an emoji, a letter of a script outside code page 936)
// never enters an editor of such text, however it comes: typed, pasted, dropped or committed by an input method.
// The rest of what came is kept, and the editor stores what it shows. Checked on the real windows, the stored
// text read back from the item, the totals row, the library, the supplementary grid and the input box's answer.
#include "sheet_window_support.h"

#include "core/model/calc_columns.h"
#include "core/model/hz_rows.h"
#include "core/model/section_list.h"
#include "core/ui/wisp_edit.h"
#include "libraries/bc_edit_dek_frm.h"
#include "libraries/edit_dek_frm.h"
#include "libraries/logic/dek_grid_search.h"
#include "libraries/logic/dek_session.h"
#include "platform/qt_prompts.h"
#include "platform/qt_text.h"
#include "support/focus_keys.h"
#include "support/sample_dek.h"
#include "support/temp_folder.h"
#include "support/typed_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <functional>

using cp936::gbk;

namespace {

enum class Editor { Expression, Note, Name, Location, Unit, Totals, QuotaLibrary, Supplementary, InputBox };
enum class Way { Typed, Pasted, Dropped, InputMethod };

constexpr int FirstItemRow = 2;
constexpr int FirstNoteRow = FirstItemRow - 1;
constexpr int FirstTotalsRow = 1;
constexpr int SupplementaryNameCol = 2;

// What comes in: two Chinese characters, a digit, an emoji and a Thai letter between them.
const QString kBrought = QString::fromUtf16(u"甲\U0001F600乙\u0E012");
const QString kKept = QStringLiteral("甲乙2");

void Bring(QLineEdit* edit, Way way)
{
    switch (way) {
    case Way::Typed:
        // One key for each character, as a keyboard map that holds the character gives it.
        for (qsizetype i = 0; i < kBrought.size();) {
            const qsizetype len = kBrought[i].isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, kBrought.mid(i, len), Qt::NoModifier);
            i += len;
        }
        return;
    case Way::Pasted:
        testing_support::PasteByKey(edit, kBrought);
        return;
    case Way::Dropped:
        testing_support::DropText(edit, kBrought);
        return;
    case Way::InputMethod:
        testing_support::CommitText(edit, kBrought);
        return;
    }
}

// The focused line editor: the sheet's own, a grid's cell editor or the line of a grid's combo cell.
QLineEdit* FocusedEdit()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(focus);
}

// 补充土建 (B-1 隔墙板) in the supplementary library of a program folder at root.
void WriteSupplementaryLibrary(const std::string& root)
{
    SetAppPath(root);
    const std::string folder = root + "/定额库/";
    std::filesystem::create_directories(folder);
    TSectionList library;
    testing_support::AddSampleChapter(library, "补充土建", {{"B-1", "隔墙板", "平方米"}});
    library.SaveToFile(folder + "用户补充定额库.Dek", 0, false);
    TSecList nav;
    auto* node = new TSecNode();
    node->Mc = gbk("土建");
    node->BeginDeBh = "B-";
    nav.AddOb(node);
    nav.SaveToFile(folder + "用户补充定额库.idx", 0, false);
}

} // namespace

Q_DECLARE_METATYPE(Editor)
Q_DECLARE_METATYPE(Way)

class ForeignCharactersTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    TGGOb* FirstItem() { return project->GetObject(0)->GetGgList()->GetObject(0); }

    void ShowSheet()
    {
        QVERIFY(OpenProgramFolder());
        UseSheetColumnWidths();
        ResFormat = "%0.2f";
        IsZtde = true;
        NewProject("测试工程");
        auto* part = NewPart("土石方工程");
        for (const char* name : {"1-1|nm", "1-2|b"}) {
            auto* item = new TGGOb;
            item->Mc = gbk(name);
            item->Part = std::string("A");
            item->DW = std::string("m");
            item->Jss = gbk("3＋1");
            item->DeLb = gbk("土建");
            part->GGList->AddOb(item);
        }
        part->GGList->DoRefGGType();
        project->AddOb(part);
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
    }

    // The sheet's editor of a field opened with the caret at its end, then what comes is brought; Return stores.
    std::string InSheet(Editor editor, Way way)
    {
        ShowSheet();
        switch (editor) {
        case Editor::Expression: ClickCell(calccol::Expression, FirstItemRow, w->JssEdt); break;
        case Editor::Note: ClickCell(calccol::Expression, FirstNoteRow, w->JssEdt); break;
        case Editor::Name: ClickCell(calccol::Name, FirstItemRow, w->GgEdt); break;
        case Editor::Location: ClickCell(calccol::Location, FirstItemRow, w->BuWeiEdt); break;
        default: {
            // The unit cell's editor opens on a typed key.
            C().Grid().setCurrentCell(calccol::Unit, FirstItemRow);
            w->sgCalc->setFocus();
            testing_support::TypeIntoFocus(QStringLiteral("m"));
            break;
        }
        }
        QLineEdit* edit = FocusedEdit();
        if (!edit)
            return "no editor";
        edit->end(false);
        Bring(edit, way);
        shown_ = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
        switch (editor) {
        case Editor::Expression: return FirstItem()->Jss;
        case Editor::Note: return FirstItem()->Memo;
        case Editor::Name: return FirstItem()->Mc;
        case Editor::Location: return FirstItem()->Part;
        default: return FirstItem()->DW;
        }
    }

    // A grid's cell clicked, its editor opened by typing "n", then what comes is brought and noted as shown;
    // Return stores. False when no editor opened.
    bool BringIntoCell(platform::TStringGrid& grid, int col, int row, Way way)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(col, row).center());
        testing_support::TypeIntoFocus(QStringLiteral("n"));
        QLineEdit* edit = FocusedEdit();
        if (!edit)
            return false;
        Bring(edit, way);
        shown_ = edit->text();
        testing_support::PressOnFocus(Qt::Key_Return);
        return true;
    }

    std::string InTotals(Way way)
    {
        ShowSheet();
        QTabBar* bar = w->pgcProject->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        platform::TStringGrid& grid = *w->sgTatol;
        auto* row = dynamic_cast<THZOb*>(grid.grid().rowObject(FirstTotalsRow));
        if (!row)
            return "no totals row";
        if (!BringIntoCell(grid, hzcol::Name, FirstTotalsRow, way))
            return "no editor";
        return row->DEMC;
    }

    std::string InQuotaLibrary(Way way)
    {
        testing_support::TempFolder folder("calcora-foreign");
        TSectionList library;
        testing_support::AddSampleChapter(library, "土石方", {{"1-1", "土方", ""}});
        const std::string file = folder.path + "/库.Dek";
        library.SaveToFile(file, 0, false);
        testing_support::FakePrompts libraryPrompts;
        TfrmEditDek form(libraryPrompts);
        form.Init(file, nullptr);
        form.resize(900, 500);
        form.show();
        QApplication::setActiveWindow(&form);
        if (!QTest::qWaitForWindowActive(&form))
            return "no window";
        form.pcMain->setCurrentIndex(0);
        TMyTreeView& tree = *form.tvSection;
        TMyTreeNode* chapter = tree.Items().GetFirstNode()->GetItem(0);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.ItemOf(chapter)).center());
        platform::TStringGrid& grid = *form.sgDeEdit;
        if (!BringIntoCell(grid, kDeMcCol, 1, way))
            return "no editor";
        const std::string stored = form.editor().Library().GetObject(0)->DeList->GetObject(0)->DEMC;
        libraryPrompts.messageAnswers = {ports::MsgResult::No};
        form.close();
        return stored;
    }

    std::string InSupplementary(Way way)
    {
        QTemporaryDir root;
        WriteSupplementaryLibrary(root.path().toStdString());
        testing_support::FakePrompts libraryPrompts;
        TfrmBcEditDek form(libraryPrompts);
        if (!form.Init(nullptr, gbk("用户补充定额库")))
            return "no library";
        form.show();
        QApplication::setActiveWindow(&form);
        if (!QTest::qWaitForWindowActive(&form))
            return "no window";
        platform::TStringGrid& grid = *form.sgBcDe;
        if (!BringIntoCell(grid, SupplementaryNameCol, 1, way))
            return "no editor";
        const std::string stored = grid.grid().cell(SupplementaryNameCol, 1);
        libraryPrompts.messageAnswers = {ports::MsgResult::No};
        form.close();
        return stored;
    }

    std::string InInputBox(Way way)
    {
        platform::QtPrompts box;
        QTimer::singleShot(0, [this, way] {
            QTRY_VERIFY(qobject_cast<QInputDialog*>(QApplication::activeModalWidget()));
            QWidget* dialog = QApplication::activeModalWidget();
            auto* edit = dialog->findChild<QLineEdit*>();
            edit->setFocus();
            edit->end(false);
            Bring(edit, way);
            shown_ = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        std::string value = "n";
        if (!box.inputQuery(gbk("新建分部"), gbk("输入分部名称："), value))
            return "cancelled";
        return value;
    }

    QString shown_; // what the editor showed when the edit ended

private slots:
    void cleanup()
    {
        if (w)
            CloseWindow();
        ForgetProject();
        shown_.clear();
    }

    void noForeignCharacterEntersAnEditor_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("stored"); // in the field
        const std::pair<const char*, Way> ways[] = {
            {"typed", Way::Typed}, {"pasted", Way::Pasted}, {"dropped", Way::Dropped}, {"input method", Way::InputMethod}};
        const std::tuple<const char*, Editor, QString> editors[] = {
            {"expression", Editor::Expression, QStringLiteral("3＋1") + kKept},
            {"note", Editor::Note, kKept},
            {"name", Editor::Name, QStringLiteral("nm") + kKept},
            {"location", Editor::Location, QStringLiteral("A") + kKept},
            {"unit", Editor::Unit, QStringLiteral("m") + kKept},
            {"totals grid", Editor::Totals, QStringLiteral("n") + kKept},
            {"quota library", Editor::QuotaLibrary, QStringLiteral("n") + kKept},
            {"supplementary library", Editor::Supplementary, QStringLiteral("n") + kKept},
            {"input box", Editor::InputBox, QStringLiteral("n") + kKept},
        };
        for (const auto& [editorName, editor, stored] : editors)
            for (const auto& [wayName, way] : ways)
                QTest::addRow("%s, %s", editorName, wayName) << editor << way << stored;
    }

    void noForeignCharacterEntersAnEditor()
    {
        QFETCH(Editor, editor);
        QFETCH(Way, way);
        QFETCH(QString, stored);
        std::string held;
        switch (editor) {
        case Editor::Totals: held = InTotals(way); break;
        case Editor::QuotaLibrary: held = InQuotaLibrary(way); break;
        case Editor::Supplementary: held = InSupplementary(way); break;
        case Editor::InputBox: held = InInputBox(way); break;
        default: held = InSheet(editor, way); break;
        }
        const auto foreign = [](const QString& text) {
            return std::any_of(text.begin(), text.end(), [](QChar c) { return !cp936::holdsUnit(c.unicode()); });
        };
        QVERIFY2(!foreign(shown_) && shown_.contains(kKept), qPrintable(shown_));
        // What was shown is stored, and no "?" for what was left out. (A name is stored behind its quota
        // number, a note line padded to its expression's length.)
        const QString read = platform::fromGbk(held);
        QVERIFY2(read.contains(stored) && read.contains(shown_.trimmed()), qPrintable(read));
        QVERIFY2(!read.contains(QLatin1Char('?')), qPrintable(read));
    }
};

QTEST_MAIN(ForeignCharactersTest)
#include "foreign_characters_qtest.moc"
