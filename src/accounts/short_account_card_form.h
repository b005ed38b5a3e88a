#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "accounts/short_account_card.h"
#include "code_forms/code_pick_list.h"
#include "session/form_context.h"

namespace zitra::accounts {

// What one program's short account card shows: its class and caption, and the fields in their order. A field
// on HESAPTURU is a choice of the company's account types, shown by name.
struct ShortAccountCardDeclaration {
    QString className;
    QString caption;
    QList<code_forms::GridColumn> fields;  // column and caption
    bool newAccountDefaults{};
};

QWidget* createShortAccountCard(session::FormContext& ctx, const ShortAccountCardDeclaration& declaration);
void registerShortAccountCard(session::FormRegistry& registry,
                              const ShortAccountCardDeclaration& declaration);

// The account list of the weighbridge and the station ("Cari Hesap Listesi"): the company's accounts by name,
// searched by one of six columns that a drop-down chooses; Ok gives FIRKOD and FIRMAADI. Backspace in its
// grid brings back every account.
inline constexpr const char* kShortAccountPickListClass = "Tcarilistesi";
code_forms::PickListDefinition shortAccountPickList();

}  // namespace zitra::accounts
