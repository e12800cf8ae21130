#pragma once
// "生成汇总分部" from the sheet's tree menu, with "生成(&G)" pressed in the wizard as soon as it shows; the name
// box that follows is answered as the test's prompts are told.

#include "tools/total_frm.h"
#include "workspace/sheet/window/app_li_frm.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace testing_support {

inline void BuildTotalsPartAtOnce(TAppLiFrm& sheet)
{
    QTimer::singleShot(0, [] {
        auto* wizard = qobject_cast<TfrmTotal*>(QApplication::activeModalWidget());
        QVERIFY(wizard);
        QTest::mouseClick(wizard->btnGet, Qt::LeftButton);
    });
    sheet.findChild<QAction*>("pmiGetTotal")->trigger();
}

} // namespace testing_support
