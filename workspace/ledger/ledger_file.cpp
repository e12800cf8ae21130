/*
 * Reads and writes the ledger file and checks entry names. LoadLedger and SaveLedger both go
 * through projectsave's list-file routines with the ledger file path, and CheckEntryName holds
 * stored names to the typed-name rule, telling the user when one fails.
 */
#include "workspace/ledger/ledger_file.h"

#include "core/globals/global_var.h"
#include "core/model/gc_list.h"
#include "core/text/cp936.h"
#include "ground/project_files.h"
#include "ground/project_save.h"
#include "workspace/projectdlg/project_name.h"

#include <exception>
#include <string>

using cp936::gbk;
using ports::MsgButtons;
using ports::MsgIcon;

namespace ledger {

namespace {

void Error(ports::Prompts& prompts, const std::string& text)
{
    prompts.messageBox(text, gbk("禾岚提示"), MsgIcon::Error, MsgButtons::OK);
}

} // namespace

void LoadLedger(ports::Prompts& prompts, ground::Session& session)
{
    TGcList& ledger = session.OpenLedger();
    // What was read stays; the user learns that the ledger is damaged before it is written again.
    const projectsave::LoadMessages messages{.damaged = gbk("工程台帐文件读取失败，已读出的工程保留："),
                                             .withFileAndReason = true,
                                             .partial = {},
                                             .caption = gbk("禾岚提示"),
                                             .icon = MsgIcon::Error};
    // A damaged file is reported with the file and the reason, and the entries read before the
    // damage stay in the ledger.
    projectsave::LoadListFile(prompts, ledger, projectfiles::LedgerFile(), messages);
}

bool SaveLedger(ports::Prompts& prompts, int recordCount)
{
    // When no ledger is open, the save counts as written, so callers carry on.
    if (!GcList)
        return true;
    // No backup copy is made; the ledger's folder is created when missing.
    const projectsave::SaveOptions options{
        .backupExt = "", .recordCount = recordCount, .showProgress = false, .createFolder = true};
    return projectsave::SaveListFile(prompts, *GcList, projectfiles::LedgerFile(), projectsave::SavedFile::Ledger,
                                     options)
        .Saved;
}

bool CheckEntryName(ports::Prompts& prompts, std::string_view name)
{
    if (projectdlg::IsValidProjectName(name))
        return true;
    // The refused name is appended as it stands, in code page 936 like the rest of the message.
    Error(prompts, gbk("台帐中的工程名为非法值，不能用它打开、保存、改名、导出或删除文件：\r\n") + std::string(name));
    return false;
}

} // namespace ledger
