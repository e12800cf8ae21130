#include "grab_windows.h"
#include "grab_sheet_sample.h"
#include "support/typed_keys.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "support/fake_prompts.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/app_li_frm.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>

using cp936::gbk;

namespace {

// Keys as the keyboard sends them to an editor; Chinese text arrives committed by the input method.
void Keys(QWidget* edit, const QString& text)
{
    for (const QChar ch : text)
        testing_support::TypeCharacter(edit, ch);
}

void Key(QWidget* edit, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

// A click on a grid cell, as the grid reports it.
void Click(sheet::TSheetController& c, int col, int row)
{
    c.Grid().setCurrentCell(col, row);
    c.Grid().events().OnClickCell(col, row);
}

// An empty part into which three items are typed: a plain one, one reading the reference part, and one
// whose expression is still open, so in error; the editor stays on the last.
std::unique_ptr<QWidget> typedSheet()
{
    static testing_support::FakePrompts prompts;
    static TGcOb gc;
    static TAppList project;
    OpenSampleProject(gc, project);
    if (project.Count() == 0) {
        auto* earth = new TPartOb;
        earth->Mc = gbk("土石方工程");
        project.AddOb(earth);
        auto* refs = new TPartOb;
        refs->Mc = gbk("引用数据");
        refs->IsRefer = true;
        refs->GGList = std::make_unique<TGGList>();
        auto* wall = new TGGOb;
        wall->Mc = gbk("墙体");
        wall->Jss = gbk("６２．４×３．０");
        wall->JG = 187.2;
        wall->State = 1;
        refs->GGList->AddOb(wall);
        project.AddOb(refs);
    }
    auto sheetWindow = std::make_unique<TAppLiFrm>(nullptr, &prompts);
    TAppLiFrm* w = sheetWindow.get();
    w->DispTv();
    w->SelectTreeNode(1);
    // Typed once the window is shown at its size, as a user types into it.
    QTimer::singleShot(0, w, [w] {
        sheet::TSheetController& c = w->Controller();
        Click(c, 2, 2);
        Keys(w->GgEdt, QString::fromUtf8("挖基槽土方"));
        Key(w->GgEdt, Qt::Key_Return);
        Keys(w->JssEdt, QString::fromUtf8("(12.5+0.3*2"));
        Key(w->JssEdt, Qt::Key_End);
        Keys(w->JssEdt, QString::fromUtf8("*1.2*1.5+6.6*1.0*1.5"));
        Key(w->JssEdt, Qt::Key_Return);
        Keys(w->GgEdt, QString::fromUtf8("墙面抹灰"));
        Key(w->GgEdt, Qt::Key_Return);
        Keys(w->JssEdt, QString::fromUtf8("<墙体"));
        Key(w->JssEdt, Qt::Key_End);
        Keys(w->JssEdt, QString::fromUtf8("*2-12.6"));
        Key(w->JssEdt, Qt::Key_Return);
        Keys(w->GgEdt, QString::fromUtf8("回填土"));
        Key(w->GgEdt, Qt::Key_Return);
        Keys(w->JssEdt, QString::fromUtf8("120-(35.2+"));
        c.CommandEnded();
    });
    return sheetWindow;
}

const GrabWindowRegistration editWindows{
    {"calc-sheet-typed", typedSheet},
};

} // namespace
