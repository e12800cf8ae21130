#pragma once
// The sheet window's controls, menus and panes, built once when the window is made: the parts tree, the
// item and totals pages, the quota and bill panes below them, the three in-place editors and the menus.

class QWidget;
class TAppLiFrm;

class SheetFormBuilder {
public:
    static void BuildLayout(TAppLiFrm* self);
    static void BuildMenus(TAppLiFrm* self);
    static void BuildEditors(TAppLiFrm* self);

private:
    static QWidget* BuildTreePanel(TAppLiFrm* self);
    static QWidget* BuildItemPage(TAppLiFrm* self);
    static QWidget* BuildTotalsPage(TAppLiFrm* self);
    static QWidget* BuildBottomPane(TAppLiFrm* self);
    static QWidget* BuildQuotaPane(TAppLiFrm* self); // app_li_frm_quota.cpp
};
