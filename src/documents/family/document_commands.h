#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_editor.h"
#include "ledger/ledger_service.h"
#include "session/open_requests.h"

namespace zitra::session {
class Prompter;
}

namespace zitra::documents {

// The slip window a completed save opens for a settling payment type, with what it hands over.
struct PaymentOpening {
    QString className;
    session::PaymentHandOff request;
};

// How a save, delete or cancel ended: done; refused before anything was written (the message, when there is
// one, was not shown yet; the field or line to put the focus on); or failed in the database, everything
// rolled back.
struct CommandResult {
    enum class Outcome { Done, Refused, Failed };
    Outcome outcome = Outcome::Done;
    QString message;
    QString field;
    int line = -1;
    std::optional<PaymentOpening> payment;
    QString title;  // of the box that shows the message; empty: the program's own

    bool done() const { return outcome == Outcome::Done; }
    static CommandResult refused(QString message, QString field = {}, int line = -1);
    static CommandResult failed(QString message);
    // Another window changed the document since this one loaded it.
    static CommandResult staleWindow();
};

// What a command asks the user and which windows it can open.
struct CommandServices {
    session::Prompter& prompter;
    QDateTime now;
    // Whether the form registry has the window of the class (the payment slips).
    std::function<bool(const QString&)> windowAvailable;
    // Told when the first checks and questions are behind the command and its work begins (the window shows
    // its wait panel until the command returns); may be empty.
    std::function<void()> workStarts;
};

inline constexpr const char* kAttentionTitle = "Dikkat";

// A number as the audit texts and the ledger's document number write it: whole numbers without decimals.
QString numberText(double value);
QString numberText(const QVariant& value);

// The description of a header's audit row: number, date, account, name and total, and with
// `withRecordCount` the record count (Bankakodu) after them.
QString headerAuditText(const DocRow& header, bool withRecordCount,
                        const QString& dateColumn = QStringLiteral("FISTAR"));

// The description of a line's audit row: its printed number, date, item code and name, and quantity.
QString lineAuditText(const DocRow& line, const QString& dateColumn,
                      const DocumentProfile::LineAuditTexts& labels);

// The key of a document's own ledger row of `movement` for an account: by company, account, FISNO, the
// movement and the document's type (KAYNAKFISTUR); under `ledgerByDocument` by company, account, the number
// as text (BELGENO) and the movement.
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

// Rows of the deleted-lines table for the lines, at `now`, named by `text` (empty: the profile's line text).
void writeDeletedLines(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                       const std::vector<const DocRow*>& lines, const QDateTime& now,
                       const QString& text = {});

// The stored header of the key, locked for the command (none when it is gone).
std::optional<DocRow> lockHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key);
// The same, read without a lock (what a window step outside any command looks at).
std::optional<DocRow> readHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key);
// The stored header of the key locked, whether this connection holds the named lock `lockName` (none when
// nobody does) and whether any line is stored under the key, in one statement; none at all when the header is
// gone. The lines are looked at without a lock: a locking read would also lock the gap after the key, where
// every new document's lines go.
struct HeldHeader {
    DocRow row;
    std::optional<bool> held;
    bool hasLines = false;
};
std::optional<HeldHeader> lockHeldHeader(db::Database& db, const DocumentTables& tables,
                                         const DocumentKey& key, const QString& lockName);
// The stored lines of the key by SIRA, locked.
std::vector<DocRow> lockLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key);
// The same for a loaded document whose header this transaction holds locked: the lines the window loaded are
// each locked by their whole key, and the rest under the key only counted. The read of every line under the
// key also locks the gap after the last one, where the lines of the next document of the type go: a clerk
// saving a new document waited there for every other clerk's change of the latest one. When other lines stand
// there (another program wrote them), or none of those loaded, every line is read as lockLines does.
std::vector<DocRow> lockLoadedLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                                    const std::vector<DocRow>& loaded);
// Deletes the document's lines, every one of them `locked` (by lockLines or lockLoadedLines): by their whole
// keys where the table finds them so, since a delete of every line under the key locks the same gap.
void deleteLockedLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                       const std::vector<DocRow>& locked);

}  // namespace zitra::documents
