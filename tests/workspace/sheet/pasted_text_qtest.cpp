// What reaches an item through the sheet's editors by a paste, an input method or the palette is one line:
// an expression's pieces join and evaluate as if typed, a note, a name and a location get a blank for each run
// of line breaks, and a break at the end of what came in goes. Checked on the real window, in the item stored.
#include "sheet_window_support.h"

#include "core/model/calc_columns.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/typed_keys.h"

using cp936::gbk;

namespace {

constexpr int FirstItemRow = 2;
constexpr int FirstNoteRow = FirstItemRow - 1; // an item's note line stands above its expression

enum class Way { PasteKey, InputMethod, Palette };

enum class Field { Expression, Note, Name, Location };

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Field)

class PastedTextTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    TGGOb* FirstItem() { return project->GetObject(0)->GetGgList()->GetObject(0); }

    TWispEdit* EditorOf(Field field)
    {
        switch (field) {
        case Field::Name: return w->GgEdt;
        case Field::Location: return w->BuWeiEdt;
        case Field::Expression:
        case Field::Note: break;
        }
        return w->JssEdt;
    }

    void Open(Field field)
    {
        switch (field) {
        case Field::Expression: ClickCell(calccol::Expression, FirstItemRow, w->JssEdt); break;
        case Field::Note: ClickCell(calccol::Expression, FirstNoteRow, w->JssEdt); break;
        case Field::Name: ClickCell(calccol::Name, FirstItemRow, w->GgEdt); break;
        case Field::Location: ClickCell(calccol::Location, FirstItemRow, w->BuWeiEdt); break;
        }
    }

    void Bring(QLineEdit* edit, Way way, const QString& text)
    {
        switch (way) {
        case Way::PasteKey: testing_support::PasteByKey(edit, text); return;
        case Way::InputMethod: testing_support::CommitText(edit, text); return;
        case Way::Palette: {
            QPushButton symbol(text);
            w->SelectChar(&symbol);
            return;
        }
        }
    }

    std::string Stored(Field field)
    {
        switch (field) {
        case Field::Expression: return FirstItem()->Jss;
        case Field::Note: return FirstItem()->Memo;
        case Field::Name: return FirstItem()->Mc;
        case Field::Location: return FirstItem()->Part;
        }
        return {};
    }

private slots:
    void init()
    {
        QVERIFY(OpenProgramFolder());
        UseSheetColumnWidths();
        ResFormat = "%0.2f";
        NewProject("测试工程");
        AddPartOfItems("土石方工程", {"nm", "b"});
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
    }

    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void everyEditorTakesTheTextAsOneLine_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("typed");   // typed first, the caret stays at its end
        QTest::addColumn<QString>("brought"); // then this comes in
        QTest::addColumn<QString>("shown");   // what the editor shows
        QTest::addColumn<QString>("stored");  // what the item holds at the start of the field
        const std::pair<const char*, Way> ways[] = {
            {"paste", Way::PasteKey}, {"input method", Way::InputMethod}, {"palette", Way::Palette}};
        for (const auto& [name, way] : ways) {
            QTest::addRow("expression, %s", name)
                << Field::Expression << way << "2" << "+4\n+5\r\n" << QString::fromUtf8("2＋4＋5")
                << QString::fromUtf8("2＋4＋5");
            QTest::addRow("note, %s", name) << Field::Note << way << "ab" << "\r\nc\td\r\n" << "ab c d" << "ab c d";
            QTest::addRow("name, %s", name) << Field::Name << way << "" << "\nx\r\n" << "nm x" << "nm x";
            QTest::addRow("location, %s", name) << Field::Location << way << "A" << "\t1\n" << "A 1" << "A 1";
        }
    }

    void everyEditorTakesTheTextAsOneLine()
    {
        QFETCH(Field, field);
        QFETCH(Way, way);
        QFETCH(QString, typed);
        QFETCH(QString, brought);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Open(field);
        TWispEdit* edit = EditorOf(field);
        edit->end(false);
        for (const QChar ch : typed)
            testing_support::TypeCharacter(edit, ch);
        Bring(edit, way, brought);
        QCOMPARE(edit->text(), shown);
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Return); // leaves the editor
        const std::string held = Stored(field);
        QCOMPARE(QString::fromStdString(cp936::toUtf8Lossy(held.substr(0, gbk(stored.toStdString()).size()))),
                 stored);
        for (const char c : held)
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20, held.c_str());
        if (field == Field::Expression) {
            QCOMPARE(FirstItem()->JG, 11.0);
            QCOMPARE(QString::fromStdString(C().Grid().cell(calccol::Quantity, FirstItemRow)), QStringLiteral("11.00"));
        }
    }

    // Ctrl+V on a cell with no editor open pastes where a typed character would go: into the cell's editor.
    void aPasteOnACellOpensItsEditor_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name: behind the name, as typing") << Field::Name << calccol::Name << "nmx y";
        QTest::newRow("location") << Field::Location << calccol::Location << "x y";
        QTest::newRow("expression") << Field::Expression << calccol::Expression << "xy";
    }

    void aPasteOnACellOpensItsEditor()
    {
        QFETCH(Field, field);
        QFETCH(int, col);
        QFETCH(QString, shown);
        C().Grid().setCurrentCell(col, FirstItemRow);
        w->sgCalc->setFocus();
        QTRY_VERIFY(w->sgCalc->hasFocus());
        testing_support::PasteByKey(w->sgCalc, "x\ny\n");
        TWispEdit* edit = EditorOf(field);
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), shown);
    }

    // Undo takes back the paste with what the sheet made of it (the cleaning, the operators folded), and redo puts
    // it back: one step, as a paste the sheet leaves alone.
    void undoTakesBackThePasteAndWhatTheSheetMadeOfIt_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("expression, operators folded") << Field::Expression << "2" << "+4" << QString::fromUtf8("2＋4");
        QTest::newRow("expression, a break") << Field::Expression << "2" << "+4\n+5" << QString::fromUtf8("2＋4＋5");
        QTest::newRow("note") << Field::Note << "ab" << "\r\nc" << "ab c";
        QTest::newRow("note beside an expression") << Field::Note << "" << QString::fromUtf8("甲\n乙")
                                                   << QString::fromUtf8("甲 乙");
        QTest::newRow("name") << Field::Name << "" << "\nx" << "nm x";
        QTest::newRow("location") << Field::Location << "A" << "\t1\n" << "A 1";
    }

    void undoTakesBackThePasteAndWhatTheSheetMadeOfIt()
    {
        QFETCH(Field, field);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        // A note line beside an expression is padded with blanks to the expression's length: the paste goes at
        // its start, and the line reads `shown` and then blanks.
        const bool padded = QByteArray(QTest::currentDataTag()).contains("beside");
        if (padded) {
            Open(Field::Expression);
            for (const QChar ch : QStringLiteral("2+4+5"))
                testing_support::TypeCharacter(w->JssEdt, ch);
        }
        Open(field);
        TWispEdit* edit = EditorOf(field);
        padded ? edit->home(false) : edit->end(false);
        for (const QChar ch : typed)
            testing_support::TypeCharacter(edit, ch);
        const QString before = edit->text();
        const auto reads = [&](const QString& expected) {
            const QString text = edit->text();
            return padded ? text.startsWith(expected) && text.mid(expected.size()).trimmed().isEmpty()
                          : text == expected;
        };
        testing_support::PasteByKey(edit, pasted);
        QVERIFY2(reads(shown), qPrintable(edit->text()));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), before);
        if (field == Field::Expression)
            QCOMPARE(FirstItem()->JG, 2.0);
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY2(reads(shown), qPrintable(edit->text()));
        // The caret stands behind the paste, and a key typed there lands there.
        QCOMPARE(edit->cursorPosition(), shown.size());
        testing_support::TypeCharacter(edit, 'z');
        QVERIFY2(reads(shown + 'z'), qPrintable(edit->text()));
    }
};

QTEST_MAIN(PastedTextTest)
#include "pasted_text_qtest.moc"
