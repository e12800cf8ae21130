/*
 * Registers TAppAttob with ZQ_DEFINE_CLASS, naming TZqOb as its base and its nineteen cover and
 * layout fields as properties, and defaults its destructor.
 */
#include "core/model/app_attob.h"

ZQ_DEFINE_CLASS(TAppAttob, TZqOb, ZQ_PROP(BZDW), ZQ_PROP(BZR), ZQ_PROP(HDR), ZQ_PROP(JSDW), ZQ_PROP(DYRQ),
                ZQ_PROP(BZLB), ZQ_PROP(XHK), ZQ_PROP(GGK), ZQ_PROP(JSK), ZQ_PROP(DWK), ZQ_PROP(BWK), ZQ_PROP(SLK),
                ZQ_PROP(MemB), ZQ_PROP(MemE), ZQ_PROP(Kua1B), ZQ_PROP(Kua1E), ZQ_PROP(Kua2B), ZQ_PROP(Kua2E),
                ZQ_PROP(DeFile))

TAppAttob::~TAppAttob() = default;
