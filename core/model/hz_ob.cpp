/*
 * Declares THZOb's seven stored fields on its base TZqOb.
 */
#include "core/model/hz_ob.h"

ZQ_DEFINE_CLASS(THZOb, TZqOb, ZQ_PROP(GG), ZQ_PROP(BW), ZQ_PROP(DEMC), ZQ_PROP(DEBH), ZQ_PROP(SL), ZQ_PROP(DW),
                ZQ_PROP(DELB))

THZOb::~THZOb() = default;
