/*
 * Each builder returns a unique_ptr that owns its node and takes its children by value. A test can
 * therefore write a tree as nested calls, with every child moved into the list above it. The
 * builders set fixed values, such as the quota name and unit and the project information, and
 * these are what the conversion tests expect to see again.
 */
#pragma once
// Small 2002 project trees built in code: a project with sections, layers named by their first component,
// components with quota entries and their expression lines. Texts are given as UTF-8 literals.

#include "legacy_writer_support.h"

#include "plugin/legacy/legacy_model.h"

#include "core/text/cp936.h"

#include <memory>
#include <string>
#include <vector>

namespace impora::testing::fixture {

using cp936::gbk;

// Makes an empty List and moves each item into it in argument order with a fold expression; with
// no items the list stays empty.
template <class List, class... Items>
std::unique_ptr<TZqBase> listOf(std::unique_ptr<Items>... items)
{
    auto list = std::make_unique<List>();
    (list->Add(std::move(items)), ...);
    return list;
}

inline std::unique_ptr<TJssOb> line(const char* jss, const char* desc = "")
{
    auto l = std::make_unique<TJssOb>();
    l->JSS = gbk(jss);
    l->JSSSM = gbk(desc);
    return l;
}

template <class... Lines>
std::unique_ptr<TGcDeOb> quota(const char* number, double quantity, std::unique_ptr<Lines>... lines)
{
    auto q = std::make_unique<TGcDeOb>();
    q->DEBH = gbk(number);
    q->DEMC = gbk("砖墙");
    q->DEDW = "m3";
    q->GCL = quantity;
    // With no lines JssHead stays null; it does not become an empty list.
    if constexpr (sizeof...(Lines) > 0)
        q->JssHead = listOf<TJssClass>(std::move(lines)...);
    return q;
}

template <class... Quotas>
std::unique_ptr<TGjOb> component(const char* name, std::unique_ptr<Quotas>... quotas)
{
    auto c = std::make_unique<TGjOb>();
    c->DrawName = gbk(name);
    if constexpr (sizeof...(Quotas) > 0)
        c->SubDehead = listOf<TGcDeClass>(std::move(quotas)...);
    return c;
}

template <class... Components>
std::unique_ptr<TLayerOb> layer(std::unique_ptr<Components>... components)
{
    // All components go into one TGjBhOb group, and that group is the layer's only item.
    auto group = std::make_unique<TGjBhOb>();
    if constexpr (sizeof...(Components) > 0)
        group->Subhead = listOf<TGjClass>(std::move(components)...);
    auto l = std::make_unique<TLayerOb>();
    l->SubHead = listOf<TGjBhClass>(std::move(group));
    return l;
}

// The ".idx" side: one section whose layers are named by their first component.
inline std::unique_ptr<TJDOb> section(const char* gdName, const char* library, std::vector<const char*> layerNames)
{
    auto s = std::make_unique<TJDOb>();
    s->GdName = gbk(gdName);
    s->DEK = gbk(library);
    s->SubHead = std::make_unique<TLayerClass>();
    // Each layer gets one component whose DrawName is the layer name, since the converter takes
    // layer names from it.
    for (const char* name : layerNames)
        s->SubHead->Add(layer(component(name)));
    return s;
}

template <class... Sections>
std::unique_ptr<TGcClass> project(std::unique_ptr<Sections>... sections)
{
    auto info = std::make_unique<TInfoOb>();
    info->GCMC = gbk("办公楼");
    info->BZDW = gbk("某公司");
    info->BZR = gbk("张三");
    info->JSDW = gbk("建设单位");
    info->BZLB = gbk("预算");
    info->DYRQ = 37622;
    // SubHead is always set, to an empty list when no sections are given.
    info->SubHead = listOf<TJdClass>(std::move(sections)...);
    auto tree = std::make_unique<TGcClass>();
    tree->Add(std::move(info));
    return tree;
}

template <class... Layers>
void writeSection(const std::string& path, std::unique_ptr<Layers>... layers)
{
    // The layer list is serialized and then packed before writing, the packed form the file loader
    // accepts.
    testing::WriteFile(path, testing::Pack(testing::WriteLegacyList(*listOf<TLayerClass>(std::move(layers)...))));
}

} // namespace impora::testing::fixture
