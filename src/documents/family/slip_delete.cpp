/*
 * Deletes a stored document, or sets and lifts its cancelled mark, with the database writes of
 * each command made in one transaction. Both commands first turn away what the loaded header
 * already rules out, then ask the user, then lock the stored header and repeat the deciding checks
 * on it, since it may have changed while the question stood open. The locked rows, more than the
 * window's, decide what is taken back from the ledger, the account totals and the stock cards. A
 * refusal leaves the transaction block as a value ahead of the commit, an empty optional means the
 * work was committed, and a database error becomes a failed result.
 */
#include "documents/family/slip_delete.h"

#include <QSet>
#include <algorithm>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/transaction.h"
#include "documents/family/account_entry.h"
#include "documents/family/account_totals.h"
#include "documents/family/audit_rows.h"
#include "documents/family/document_ledger_rows.h"
#include "documents/family/document_row_locks.h"
#include "documents/family/invoiced_marks.h"
#include "documents/family/number_text.h"
#include "documents/family/quoted_names.h"
#include "documents/family/saved_marker.h"
#include "documents/family/source_marks.h"
#include "documents/family/stock_effect.h"
#include "documents/family/variant_rows.h"
#include "format/date_text.h"
#include "session/delete_question.h"
#include "session/prompter.h"
#include "stock/audit_log.h"

namespace zitra::documents {

namespace {

CommandResult failedWith(const db::DbError& error) {
    return CommandResult::failed(error.message());
}

// A window that loaded the document before another window saved, cancelled or restored it would undo that
// work: its command is refused.
std::optional<CommandResult> staleRefusal(const std::optional<DocRow>& stored, const DocRow& loaded) {
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    // The comparison needs a stored row that has the counter column. A header that is gone, or a
    // table without the column, passes here and is left to the other checks.
    if (stored && stored->has(counter) && !db::unchangedSince(stored->value(counter), loaded.value(counter)))
        return CommandResult::staleWindow();
    return std::nullopt;
}

// Whether a serial number bought with the document for one of its items was sold since. The rows are read
// in share mode, so a sale cannot mark one of them while the delete runs.
bool serialsSold(db::Database& db, const DocumentProfile& profile, const QString& company,
                 const DocRow& header, const std::vector<DocRow>& lines) {
    // The two lists grow together, one mark for each distinct item code, so the IN list and the
    // bound values keep the same length. Lines with the items A, B, A give the codes A, B and the
    // marks "?, ?".
    QStringList codes, marks;
    for (const DocRow& line : lines)
        if (!line.isEmpty("MALKODU") && !codes.contains(line.text("MALKODU"))) {
            codes << line.text("MALKODU");
            marks << QStringLiteral("?");
        }
    // An IN list with nothing in it is not valid SQL, so a document whose lines name no item is
    // answered without a query.
    if (codes.isEmpty())
        return false;
    // Bound in the order of the statement's marks: company, type, purchase number, then the codes.
    // The serial rows are matched by the header's FATNO, and one sold row is enough for the
    // answer.
    QVariantList params{company, profile.type, header.num("FATNO")};
    for (const QString& code : codes) params << code;
    return !db.rows(QStringLiteral(
                        "SELECT 1 FROM serinotakip WHERE SIRKOD = ? AND FISTUR = ? AND ALISFATNO = ? "
                        "AND SATFATNO > 0 AND MALKODU IN (%1) LIMIT 1 LOCK IN SHARE MODE")
                        .arg(marks.join(", ")),
                    params)
                .empty();
}

}  // namespace

// A header no longer stored does not stop the delete. The loaded header then describes the
// document in the traces, and the deletes by key still clear whatever rows remain under it.
CommandResult slipDelete(DocumentEditor& document, const CommandServices& services) {
    db::Database& db = document.database();
    const DocumentProfile& profile = document.profile();
    const EditorLogin& who = document.login();
    const DocRow& header = document.header();
    const DocumentKey key = keyOf(profile.tables, header);

    // An empty text means the member lets cancelled documents be deleted. It switches the check
    // off both here and on the locked row.
    const QString& cancelledRefusal = profile.cancelled.remove;
    if (header.num("IPTAL") == 1 && !cancelledRefusal.isEmpty())
        return CommandResult::refused(cancelledRefusal);
    // Invoiced when the window loaded it; one invoiced since is refused by its locked row below.
    if (profile.invoiced.marksOwnedByInvoicing && isInvoiced(header))
        return CommandResult::refused(profile.invoiced.remove);
    // A document never saved skips the role check and the member's refusal of the loaded header.
    // If a row is stored under its key all the same, the member is still asked about that row
    // inside the transaction.
    const bool saved = document.savedOnce();
    if (saved && profile.deleteNeedsRole && !session::mayDeleteRecords(who.role))
        return CommandResult::refused(profile.noDeleteRightMessage);
    // What the member refuses to delete of the header as loaded is refused before the question; the locked
    // row is asked again below, for a header changed since.
    if (saved)
        if (const auto refusal = document.deleteRefusal(header))
            return CommandResult::refused(refusal->message, refusal->column);
    // A declined question comes back as a refusal with an empty message. Nothing has been written
    // by then.
    if (!services.prompter.confirm(profile.deleteQuestion, QString::fromLatin1(kAttentionTitle)))
        return CommandResult::refused({});
    if (services.workStarts)
        services.workStarts();

    // Taken once, outside the block that may run again, so the deleted lines, the recycle rows and
    // the audit rows of one delete carry the same moment on whichever attempt succeeds.
    const QDateTime now = services.now;
    // A collision with another user's transaction rolls this one back: it runs again whole.
    try {
        // The block can run more than once. The lists it fills are local to it and start empty on
        // each run, and the window is turned into a new document only after the block has
        // returned.
        const auto refused = db::retryOnConflict(db, [&]() -> std::optional<CommandResult> {
            db::Transaction transaction(db);
            // The header is locked before the lines, here and in the cancel, so two commands on
            // the same document meet at its header. Keep that order in both.
            const std::optional<DocRow> stored = lockHeader(db, profile.tables, key);
            // Invoiced while the question was open: the invoice holds the document.
            if (stored && profile.invoiced.marksOwnedByInvoicing && isInvoiced(*stored))
                return CommandResult::refused(profile.invoiced.remove);
            if (stored && takenByLiveInvoice(db, profile, *stored))
                return CommandResult::refused(profile.invoiced.taken);
            // The order of the checks decides what the user is told. A document invoiced meanwhile
            // may also have a raised counter, and the invoice's message comes ahead of the general
            // one about a stale window.
            if (const auto refusal = staleRefusal(stored, header))
                return refusal;
            if (stored)
                if (const auto refusal = document.deleteRefusal(*stored))
                    return CommandResult::refused(refusal->message, refusal->column);
            // Catches a cancel the counter cannot reveal, as in a header table that has no counter
            // column.
            if (stored && stored->num("IPTAL") == 1 && !cancelledRefusal.isEmpty())
                return CommandResult::refused(cancelledRefusal);
            // A header found as the window loaded it: the lines the window loaded, each locked by its key.
            const std::vector<DocRow> storedLines =
                stored && stored->has(QString::fromLatin1(db::kChangeCounterColumn)) && document.isLoaded() &&
                        document.loadedKey() && *document.loadedKey() == key
                    ? lockLoadedLines(db, profile.tables, key, document.loadedLines())
                    : lockLines(db, profile.tables, key);
            // The header the traces describe: the stored one when there is one.
            const DocRow& described = stored ? *stored : header;
            // The last refusal: after it only a database error stops the delete, so a new check
            // belongs above the first write. It is asked of the stored lines, so a line typed but
            // never stored cannot block the delete.
            if (profile.soldSerialGuard && serialsSold(db, profile, key.company, described, storedLines))
                return CommandResult::refused(QStringLiteral(
                    "Bu Alış Faturasında tanımlanan seri numaraların bir kısmı belirtilen Satış "
                    "Faturalarında kullanılmıştır.\nÖnce bu faturalardaki seri numaralarını "
                    "kaldırmanız gerekiyor!"));

            // The rows go from the table here, but their values live on in storedLines, which the
            // sources, traces, ledger, recycle rows and stock below still read.
            deleteLockedLines(db, profile.tables, key, storedLines);
            // The further tables carry the same key columns as the document, so one condition and
            // one list of values serve them and the header's delete further down.
            for (const ExtraLineTable& extra : profile.tables.extraLines)
                db.exec(QStringLiteral("DELETE FROM %1 WHERE %2")
                            .arg(q(extra.table), keyCondition(profile.tables)),
                        keyValues(profile.tables, key));

            // The lines the traces and the sources speak of: the stored ones, and those typed but never
            // stored.
            QSet<double> storedSira;
            // Holds pointers into storedLines and into the editor's lines. Neither list may be
            // changed before the audit rows are built from them.
            std::vector<const DocRow*> traced;
            for (const DocRow& line : storedLines) {
                storedSira.insert(line.num(profile.tables.lineNumberColumn));
                traced.push_back(&line);
            }
            for (const DocRow& line : document.lines())
                if (!storedSira.contains(line.num(profile.tables.lineNumberColumn)) &&
                    !(line.isEmpty("MALKODU") && line.isEmpty("MALADI")))
                    traced.push_back(&line);
            // Only what the stored lines drew on, and only while the mark is still this invoice's.
            releaseSources(db, {who.company, profile.sourcesReopenedOnDelete, nullptr}, storedLines,
                           described.num("FATNO"));
            writeDeletedLines(db, profile, who, traced, now, profile.auditDocumentText);

            {
                // The account the document was saved with and the one the window shows differ when
                // the user picked another without saving, so both are given. Keep this step ahead
                // of the removals, which work on the same ledger rows.
                QList<double> accounts{savedAccount(profile, described), header.num("FIRKOD")};
                for (const DocRow* line : traced) accounts << line->num("FIRKOD");
                // The window's version of a stored line is not in traced, so its account is added
                // here. A line stored on account 10 and changed to 20 in the window gives both 10
                // and 20. The list for the removal below is built the same way.
                if (postsPerLine(profile.ledger))
                    for (const DocRow& line : document.lines()) accounts << line.num("FIRKOD");
                adoptUntypedLedgerRows(db, profile, key.company, key.number, accounts);
            }
            if (postsPerLine(profile.ledger)) {
                std::vector<const DocRow*> accounts = traced;
                for (const DocRow& line : document.lines()) accounts.push_back(&line);
                removeLineLedgerRows(db, profile, key, accounts);
            } else if (!profile.movementText.isEmpty()) {
                // Reached only by a member that posts one row for the whole document; an empty
                // movementText says that it posts none. The two keys differ only by account, and
                // are equal when the account was not changed in the window.
                ledger::removeLedgerRows(
                    db, {ledgerKeyOf(profile, key.company, key.number, savedAccount(profile, described),
                                     profile.movementText),
                         ledgerKeyOf(profile, key.company, key.number, header.num("FIRKOD"),
                                     profile.movementText)});
                // A cancelled document also takes its cancel row.
                if (stored && stored->num("IPTAL") == 1 && !profile.cancelMovementText.isEmpty())
                    ledger::removeLedgerRows(
                        db, ledgerKeyOf(profile, key.company, key.number, savedAccount(profile, *stored),
                                        profile.cancelMovementText));
            }
            // The empty last argument stands for the share after the delete: what the stored
            // header put on the account is taken off and nothing replaces it. Without a stored
            // header there is no record of a share to take back.
            if (movesAccountTotals(profile.ledger) && stored)
                moveAccountShare(db, key.company, profile.ledgerDebit, accountShareOf(*stored), {});

            if (profile.variantRows)
                deleteVariantRows(db, profile.variantTable, key);
            // A member that needs an account for its recycle row leaves none when the described
            // header's FIRKOD is 0.
            const bool recycled =
                profile.archivesDeletions && (!profile.recycleNeedsAccount || described.num("FIRKOD") != 0);
            // Either the window or the stored header's marker may show that the document was
            // saved. A header that was only reserved, and never saved, leaves no recycle row.
            if (recycled && (saved || (stored && storedAsSaved(db, profile, *stored)))) {
                const auto v = [&described](const char* column) {
                    return described.value(QString::fromLatin1(column));
                };
                // The four arguments are what differs between a trace for one line and a trace for
                // the whole document. The other values come from the described header, the login
                // and the moment of the delete.
                const auto copRow = [&](const QVariant& account, const QString& name, const QString& text,
                                        const QVariant& amount) {
                    // The 23 values follow the column list by place, and some names differ on the
                    // two sides: BELGENO takes FATNO, VADETARIHI takes VADETAR, and TARIH takes
                    // the member's save date column. The name, the description and the user name
                    // are fitted to their column widths first.
                    db.exec(
                        QStringLiteral(
                            "INSERT INTO cop (SIRKOD, FIRKOD, FIRMAADI, TARIH, BELGENO, USER, SATICIKODU, "
                            "FIRMAGRUP, FIRMAALTGRUP, HESAPTURU, VADETARIHI, DOVIZTURU, MERKEZHESAP, "
                            "FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2, ACIKLAMA, ISLEMTURU, TUTAR, DOVIZTUTAR, "
                            "KULLANICIADI, SILTARIH, SAAT, DONEM) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {key.company, account, db::fitToColumn(db, "cop", "FIRMAADI", name),
                         described.value(saveDateColumn(profile)), v("FATNO"), v("USER"), v("SATICIKODU"),
                         v("FIRMAGRUPKODU"), v("FIRMAALTGRUPKODU"), v("HESAPTURU"), v("VADETAR"),
                         v("DOVIZTURU"), v("MERKEZHESAP"), v("FIRMAALTGRUPKODU1"), v("FIRMAALTGRUPKODU2"),
                         db::fitToColumn(db, "cop", "ACIKLAMA", text),
                         // A document that posts no ledger row is named by its type.
                         profile.movementText.isEmpty() ? numberText(profile.type) : profile.movementText,
                         amount, v("DOVIZTUTAR"), db::fitToColumn(db, "cop", "KULLANICIADI", who.userName),
                         now.date(), format::formatTime(now.time()), who.period});
                };
                // A document posted line by line leaves one trace per stored line, on the line's account.
                if (postsPerLine(profile.ledger))
                    for (const DocRow& line : storedLines)
                        copRow(line.value("FIRKOD"), line.text("FIRMAADI"),
                               profile.lineRecycleText.isEmpty()
                                   ? described.text("ACIKLAMA") + QStringLiteral("MALADI:=") +
                                         line.text("MALADI")
                                   : profile.lineRecycleText,
                               line.value("TUTAR"));
                else
                    copRow(header.value("FIRKOD"), described.text("FIRMAADI"),
                           profile.deletedTraceText.isEmpty()
                               ? profile.auditScreenName
                               : profile.deletedTraceText +
                                     numberText(described.value(profile.tables.numberColumn)),
                           v("GENTUT"));
            }

            // One row for each traced line, those typed but never stored included, then one for
            // the header. The list is only written further down, once the member's own rule is
            // known.
            std::vector<stock::AuditEntry> audit;
            for (const DocRow* line : traced)
                audit.push_back({who.company, now, QStringLiteral("FATURA SİLİNDİ"), profile.auditScreenName,
                                 who.userName,
                                 lineAuditText(*line, saveDateColumn(profile), profile.lineAudit)});
            audit.push_back({who.company, now, QStringLiteral("SİLİNDİ"), profile.auditScreenName,
                             who.userName, headerAuditText(described, false, saveDateColumn(profile))});
            // A member with its own line text replaces the list: the rows above are dropped and
            // only line rows are written, without one for the header. This branch is taken before
            // profile.audit is looked at, so it writes even where that is None.
            if (const DocumentProfile::DeleteAudit& own = profile.deleteAudit; !own.lineState.isEmpty()) {
                audit.clear();
                for (const DocRow* line : traced)
                    audit.push_back({who.company, now, own.lineState,
                                     own.screen.isEmpty() ? profile.auditScreenName : own.screen,
                                     who.userName,
                                     lineAuditText(*line, saveDateColumn(profile), profile.lineAudit)});
                stock::appendAuditRows(db, audit);
            } else if (profile.audit != AuditRows::None) {
                stock::appendAuditRows(db, audit);
            }
            // The member's hook runs while the header row still stands and the transaction is
            // open. A retry calls it again, so it must bear being called more than once for one
            // delete.
            document.deleteHook(described);
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2")
                        .arg(q(profile.tables.header), keyCondition(profile.tables)),
                    keyValues(profile.tables, key));
            // Stock: exactly what the stored lines put on their cards. The last writes, as in the save: the
            // cards every document shares are held from here to the commit only.
            if (stockSideOf(profile.stock) != StockSide::None) {
                // Only stored lines count, since a typed line never reached a card. The cards of
                // all the moves are locked in one call before the first of them is changed.
                CardMoves moves;
                for (const DocRow& line : storedLines) addRecordRemoval(moves, line);
                lockCards(db, profile, who.company, moves);
                applyCardMoves(db, profile, who.company, moves);
            }
            transaction.commit();
            return std::nullopt;
        });
        if (refused)
            return *refused;
    } catch (const db::DbError& error) {
        return failedWith(error);
    }
    // Reached only after the commit, so a refused or failed delete leaves the window holding its
    // document.
    if (profile.afterDelete == AfterCommand::Stay)
        document.standAsNew();
    return {};
}

const QString& cancelPrefix() {
    // The undo strips exactly this text, so changing it would leave the old prefix on documents
    // cancelled before the change. It is 16 characters long, which the typing limit below
    // subtracts.
    static const QString prefix = QStringLiteral("Fatura İptali - ");
    return prefix;
}

int typedDescriptionWidth(db::Database& db, const DocumentProfile& profile) {
    const int width = db::columnWidth(db, profile.tables.header, QStringLiteral("ACIKLAMA"));
    // Only a visible cancel action counts. A member that lists the action but hides it keeps the
    // full width for typing.
    const bool cancels =
        std::any_of(profile.actions.begin(), profile.actions.end(), [](const EditorAction& action) {
            return action.visible && action.command == EditorCommand::CancelDocument;
        });
    // A column of 50 leaves 34 characters to type, and 34 plus the prefix's 16 fill it exactly. A
    // width of 16 or less is returned as it is, so the subtraction never gives zero or a negative
    // number.
    return cancels && width > cancelPrefix().size() ? width - int(cancelPrefix().size()) : width;
}

CommandResult slipCancel(DocumentEditor& document, const CommandServices& services) {
    db::Database& db = document.database();
    const DocumentProfile& profile = document.profile();
    const EditorLogin& who = document.login();
    const DocumentKey key = keyOf(document.header());

    const QString unsaved = QStringLiteral("Kaydedilmemiş Faturayı İptal Edemezsiniz!");
    if (!document.savedOnce())
        return CommandResult::refused(unsaved);
    // The window's mark says which way the user goes; the stored one must agree (another window may have
    // gone first).
    const bool cancel = document.header().num("IPTAL") != 1;
    // A member whose cancel is final refuses the second request, with its own text for a cancelled
    // document or, where that is empty, the general one.
    if (!cancel && !profile.cancelUndoes)
        return CommandResult::refused(profile.cancelled.save.isEmpty()
                                          ? QStringLiteral("Fatura Zaten İptal Edilmiş.")
                                          : profile.cancelled.save);
    const QString question =
        cancel ? QStringLiteral("Bu Faturayı İPTAL etmek İstediğinizden Eminmisiniz ?")
               : QStringLiteral("Bu Faturanın İPTALİNİ Geri Almak İstediğinizden Eminmisiniz ?");
    if (!services.prompter.confirm(question, QString::fromLatin1(kAttentionTitle)))
        return CommandResult::refused({});
    const QString accountMissing = QStringLiteral(
        "Firma Dosyasına Yazamadım! Lütfen Yetkili Satıcınızdan Destek İsteyiniz. [Hata Kodu:SFİ01]");

    // A collision with another user's transaction rolls this one back: it runs again whole.
    try {
        // The direction was fixed outside this block and is what the user agreed to, so a retry
        // can refuse the work but cannot turn a cancel into an undo.
        const auto refused = db::retryOnConflict(db, [&]() -> std::optional<CommandResult> {
            db::Transaction transaction(db);
            std::optional<DocRow> stored = lockHeader(db, profile.tables, key);
            // A stored row is not enough: a header that lacks the saved marker gets the same
            // message as a document that was never saved.
            if (!stored || !storedAsSaved(db, profile, *stored))
                return CommandResult::refused(unsaved);
            if (const auto refusal = staleRefusal(stored, document.header()))
                return refusal;
            // Called for its locks, so the returned rows are not used. The update below marks the
            // lines by the document's key.
            lockLines(db, profile.tables, key);
            const double accountCode = savedAccount(profile, *stored);
            const AccountSource& source = profile.accountSource;
            // The card is the one the stored header was saved with, whatever account the window
            // shows now. FOR UPDATE holds it until the commit, as its totals may be moved below.
            auto account = db.rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND %2 = ? FOR UPDATE")
                                       .arg(q(source.table), q(source.keyColumn)),
                                   {key.company, accountCode});
            // The card is needed and never made up: refused before anything is written.
            if (account.empty())
                return CommandResult::refused(accountMissing);
            nameAsAccount(account.front(), source);
            // This copy keeps the mark and the description as they were stored. The new values go
            // straight into the statements, so the steps below can still read the old ones.
            DocRow header = *stored;
            // Two windows may cancel the same document: the stored mark, not the window's, says which way.
            if ((header.num("IPTAL") != 1) != cancel)
                return CommandResult::refused(cancel ? QStringLiteral("Fatura Zaten İptal Edilmiş.")
                                                     : QStringLiteral("Fatura İptal Edilmemiş."));
            const double iptal = cancel ? 1.0 : 0.0;
            // One statement marks the lines by key, so lines the window never loaded get the same
            // mark as the header.
            db.exec(QStringLiteral("UPDATE %1 SET IPTAL = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
                        .arg(q(profile.tables.lines)),
                    {iptal, key.company, key.type, key.number});
            // The two headers differ in IPTAL alone, so the one call works both ways: a cancel
            // moves the share from that of mark 0 to that of mark 1, an undo from 1 back to 0.
            if (movesAccountTotals(profile.ledger)) {
                DocRow after = header;
                after.set("IPTAL", iptal);
                moveAccountShare(db, key.company, profile.ledgerDebit, accountShareOf(header),
                                 accountShareOf(after));
            }

            adoptUntypedLedgerRows(db, profile, key.company, key.number, {accountCode, header.num("FIRKOD")});
            const QString description = header.text("ACIKLAMA");
            const QString fisno = numberText(header.value("FISNO"));
            // Both rows post what the save posted: a member's own amount from its further tables as stored.
            const std::optional<double> amount =
                document.ledgerAmount(header, loadEveryExtraLines(db, profile.tables, key));
            // The document's own row is posted in both directions. A cancel does not take it away
            // but sets a second row against it.
            if (!profile.movementText.isEmpty())
                postLedgerRow(db, profile, who, header, account.front(), profile.movementText,
                              profile.ledgerDebit,
                              ownRowDescription(profile.ledger, OwnRowWriter::Cancel, description, fisno),
                              amount, &document);
            // The cancel row takes the opposite side with the same amount: beside a debit of 100
            // stands a credit of 100, and the account's balance is as if the document had not been
            // posted. The undo removes that row, and the debit counts again.
            if (!profile.cancelMovementText.isEmpty()) {
                if (cancel)
                    postLedgerRow(db, profile, who, header, account.front(), profile.cancelMovementText,
                                  !profile.ledgerDebit,
                                  QStringLiteral("Fatura İptali -") + description +
                                      QStringLiteral("Fisno No:=") + fisno,
                                  amount, &document);
                else
                    ledger::removeLedgerRows(
                        db, ledgerKeyOf(profile, key.company, key.number, header.num("FIRKOD"),
                                        profile.cancelMovementText));
            }
            // A cancel turns "Nakliye" into "Fatura İptali - Nakliye", and the undo turns it back.
            // The prefix is cut only where it is found, so a description that does not begin with
            // it stays whole.
            QString newDescription = description;
            if (cancel)
                newDescription = cancelPrefix() + description;
            else if (description.startsWith(cancelPrefix()))
                newDescription = description.mid(cancelPrefix().size());
            const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
            // The raised counter makes a window that loaded the header earlier fail the stale
            // check. A null counts as 0 and becomes 1; a table without the column gets no such
            // piece in its statement.
            const QString raise =
                stored->has(counter) ? QStringLiteral(", %1 = COALESCE(%1, 0) + 1").arg(counter) : QString();
            // The description is fitted because the prefix can push it past the column when it was
            // not typed within typedDescriptionWidth.
            db.exec(
                QStringLiteral("UPDATE %1 SET IPTAL = ?, ACIKLAMA = ?%2 WHERE SIRKOD = ? AND FISTUR = ? AND "
                               "FISNO = ?")
                    .arg(q(profile.tables.header), raise),
                {iptal, db::fitToColumn(db, profile.tables.header, "ACIKLAMA", newDescription), key.company,
                 key.type, key.number});
            transaction.commit();
            return std::nullopt;
        });
        if (refused)
            return *refused;
    } catch (const db::DbError& error) {
        return failedWith(error);
    }
    // The editor's header is not updated here and keeps the old mark and counter. The document has
    // to be loaded again before another cancel or delete, which would otherwise be refused as
    // stale where the table has the counter.
    return {};
}

}  // namespace zitra::documents
