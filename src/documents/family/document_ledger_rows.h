#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_editor.h"
#include "ledger/ledger_service.h"

namespace zitra::documents {

// The key of a document's own ledger row of `movement` for an account: by company, account, FISNO, the
// movement and the document's type (KAYNAKFISTUR); under LedgerPolicy::OneRowFoundByDocumentText by company,
// account, the number as text (BELGENO) and the movement.
ledger::LedgerKey ledgerKeyOf(const DocumentProfile& profile, const QString& company, double number,
                              double account, const QString& movement);
// Rows of the document's movements (its own and its cancel's) on the accounts that were written before the
// rows carried their posting type take the document's type, so the keys above find them again. Run inside
// the command's transaction before its rows are looked up.
void adoptUntypedLedgerRows(db::Database& db, const DocumentProfile& profile, const QString& company,
                            double number, const QList<double>& accounts);

// The document's own ledger row of `movement` for the header's account: updated when it exists, else
// inserted. `debit` chooses BORC or ALACAK. The row posts the header's grand total, or `amount` when a member
// posts another (its currency amount then at the header's rate). `member`, where given, adds its own
// columns last. `fresh`: the caller knows no ledger row with this key exists (the header was never saved),
// so the row is inserted without the locking read that would hold a gap lock on the account's rows until
// the commit.
void postLedgerRow(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                   const DocRow& header, const QVariantMap& account, const QString& movement, bool debit,
                   const QString& description, std::optional<double> amount = std::nullopt,
                   const DocumentEditor* member = nullptr, bool fresh = false);

// The document's ledger rows, one per line on the line's own account (`accounts` by code) with the line's
// amount, keyed by company, FIRKOD, FISNO, SIRA and the profile's movement: the rows the document held before
// go, so a line removed or given another account leaves nothing behind. Written unapproved.
// `formerAccounts` are the accounts of the lines as stored before.
void postLineLedgerRows(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                        const DocRow& header, const std::vector<DocRow>& lines,
                        const QHash<double, QVariantMap>& accounts, const std::vector<DocRow>& formerLines);
// Removes every ledger row of the document's movement on the accounts of `lines` (any line number).
void removeLineLedgerRows(db::Database& db, const DocumentProfile& profile, const DocumentKey& key,
                          const std::vector<const DocRow*>& lines);

}  // namespace zitra::documents
