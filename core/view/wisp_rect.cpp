/*
 * Places the in-place edit control's text line by taking the client rectangle and replacing its
 * top with a position from the box height, line height, border and layout. Add and Sub do every
 * sum.
 */
#include "core/view/wisp_rect.h"

#include <stdexcept>

namespace wisp {

namespace {

int Add(int a, int b)
{
    int r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("Integer overflow");
    return r;
}

int Sub(int a, int b)
{
    int r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        throw std::overflow_error("Integer overflow");
    return r;
}

} // namespace

int BorderAllowance(bool BorderSingle, bool Ctl3D)
{
    if (!BorderSingle)
        return 0;
    return Ctl3D ? 8 : 6;
}

TRectI EditRect(const TEditRectInput& In)
{
    TRectI r = In.Client;
    // Example: Height 30, LineHeight 16, raised single border: 30-16-8 = 6, so tlCenter gives Top
    // 3 and tlBottom gives 6, both before ADJustTop is added.
    const int d = Sub(Sub(In.Height, In.LineHeight), BorderAllowance(In.BorderSingle, In.Ctl3D));
    switch (In.Layout) {
    case TTextLayout::tlTop:
        r.Top = 0;
        break;
    case TTextLayout::tlCenter:
        r.Top = d / 2; // toward zero: -3 gives -1
        break;
    case TTextLayout::tlBottom:
        r.Top = d;
        break;
    }
    r.Top = Add(r.Top, In.ADJustTop);
    r.Left = Add(r.Left, In.ADJustLeft);
    return r;
}

} // namespace wisp
