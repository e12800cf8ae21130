/*
 * Registers each of the ten model classes by passing its StaticClass descriptor to RegisterZqClass
 * in one loop. A class left out of this list is not registered with the store.
 */
#include "core/model/register_model_classes.h"

#include "core/model/model.h"
#include "core/store/zq_registry.h"

void RegisterModelClasses()
{
    for (const TZqClass* cls : {&TGcOb::StaticClass(), &TAppAttob::StaticClass(), &TPartOb::StaticClass(),
                                &TGGOb::StaticClass(), &THZOb::StaticClass(), &TSectionOb::StaticClass(),
                                &TDEOb::StaticClass(), &TSecNode::StaticClass(), &TSubNode::StaticClass(),
                                &TNodeOb::StaticClass()})
        RegisterZqClass(*cls);
}
