#include "documents/family/slip_save.h"

#include <QHash>

#include "db/column_widths.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "documents/family/account_entry.h"
#include "documents/family/account_totals.h"
#include "documents/family/document_figures.h"
#include "documents/family/line_entry.h"
#include "documents/family/rate_breakdown.h"
#include "documents/family/reservations.h"
#include "documents/family/stock_effect.h"
#include "format/date_text.h"
#include "session/prompter.h"
#include "stock/audit_log.h"

namespace zitra::documents {

namespace {

constexpr qsizetype kCodesPerStatement = 500;
constexpr std::size_t kLinesPerStatement = 200;

QString q(const QString& identifier) {
    return db::quoteIdentifier(identifier);
}

void setIfPresent(DocRow& row, const char* column, const QVariant& value) {
    if (row.has(QString::fromLatin1(column)))
        row.set(QString::fromLatin1(column), value);
}

// The cards of the codes, by code.
QHash<QString, Card> cardsByCode(db::Database& db, const QString& table, const QString& company,
                                 QStringList codes) {
    codes.removeDuplicates();
    QHash<QString, Card> cards;
    for (qsizetype first = 0; first < codes.size(); first += kCodesPerStatement) {
        const QStringList part = codes.mid(first, kCodesPerStatement);
        QStringList marks;
        QVariantList params{company};
        for (const QString& code : part) {
            marks << QStringLiteral("?");
            params << code;
        }
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND KODU IN (%2)")
                         .arg(q(table), marks.join(", ")),
                     params))
            cards.insert(row.value(QStringLiteral("KODU")).toString(), row);
    }
    return cards;
}

double ownMovement(db::Database& db, const DocumentProfile& profile, const QString& company, double account,
                   double number) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)), 0) FROM %1 "
                               "WHERE SIRKOD = ? AND FIRKOD = ? AND FISNO = ? AND ISLEMTURU = ?")
                    .arg(q(profile.ledgerTable)),
                {company, account, number, profile.movementText})
        .toDouble();
}

// Inserts the lines, or writes over their stored rows, a batch of rows per statement.
void upsertLines(db::Database& db, const QString& table, const std::vector<DocRow>& lines) {
    if (lines.empty())
        return;
    const QStringList& columns = lines.front().layout().columns();
    QStringList quoted, updates, oneRow;
    for (const QString& column : columns) {
        quoted << q(column);
        updates << q(column) + QStringLiteral(" = VALUES(") + q(column) + u')';
        oneRow << QStringLiteral("?");
    }
    const QString rowMarks = u'(' + oneRow.join(QStringLiteral(", ")) + u')';
    for (std::size_t first = 0; first < lines.size(); first += kLinesPerStatement) {
        const std::size_t last = std::min(lines.size(), first + kLinesPerStatement);
        QStringList marks;
        QVariantList values;
        for (std::size_t i = first; i < last; ++i) {
            marks << rowMarks;
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant& value = lines[i].at(c);
                values << (value.typeId() == QMetaType::QString
                               ? QVariant(db::fitToColumn(db, table, columns[c], value.toString()))
                               : value);
            }
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON DUPLICATE KEY UPDATE %4")
                    .arg(q(table), quoted.join(", "), marks.join(", "), updates.join(", ")),
                values);
    }
}

const PaymentSlip* settlingSlip(const DocumentProfile& profile, const QString& paymentType) {
    for (const PaymentSlip& slip : profile.paymentSlips)
        if (slip.paymentType == paymentType)
            return &slip;
    return nullptr;
}

struct CheckedLine {
    bool goods = true;
    double multiplier = 1;
};

CommandResult save(DocumentEditor& document, const CommandServices& services) {
    db::Database& db = document.database();
    const DocumentProfile& profile = document.profile();
    const EditorLogin& who = document.login();
    const DocumentTables& tables = profile.tables;
    DocRow header = document.header();
    std::vector<DocRow> lines = document.lines();

    // The entries without which nothing can be saved.
    if (header.num("FISNO") < 1)
        return CommandResult::refused({}, QStringLiteral("FISNO"));
    if (header.num("FIRKOD") == 0)
        return CommandResult::refused(QStringLiteral("Cari Hesap Kodu Belirtilmemiş "),
                                      QStringLiteral("FIRKOD"));
    if (lines.empty())
        return CommandResult::refused(profile.emptyDocumentMessage);
    // The blank line the grid keeps at the end is no line of the document.
    while (!lines.empty() && lines.back().isEmpty("MALKODU") && lines.back().isEmpty("MALADI"))
        lines.pop_back();
    if (lines.empty() || lines.front().isEmpty("MALKODU"))
        return CommandResult::refused(profile.noGoodsMessage, QStringLiteral("MALKODU"), 0);
    if (services.workStarts)
        services.workStarts();
    if (const auto refusal = document.saveRefusal(lines))
        return CommandResult::refused(refusal->message, refusal->column, refusal->line);

    // A settling payment type opens its slip after the commit: a slip window that does not exist would leave
    // the invoice settled by nothing.
    const PaymentSlip* slip = settlingSlip(profile, header.text("ODMTURU"));
    const bool handOff = slip && header.num("VGUN") != 1;
    if (handOff && !(services.windowAvailable && services.windowAvailable(slip->className)))
        return CommandResult::refused(
            header.text("ODMTURU") +
                QStringLiteral(" Ödeme Türü İçin Fiş Ekranı Bulunmuyor. Fatura Kaydedilmedi."),
            QStringLiteral("ODMTURU"));

    const FooterTotals footer = totalsCalc(lines, document.expenses(), header.num("DOVIZKUR"));
    const DocumentFigures figures = documentFigures(footer, document.expenses());
    const double accountCode = header.num("FIRKOD");
    const auto account = findAccount(db, who.company, accountCode);
    const double balance = ledgerBalanceOf(db, profile.ledgerTable, who.company, accountCode);

    // The risk counts what the account owes in the ledger with this document at its new total instead of what
    // it posted before.
    if (profile.riskCheck && account) {
        const double limit = account->value(QStringLiteral("RISKLIMITI")).toDouble();
        const double own = document.holdsRow()
                               ? ownMovement(db, profile, who.company, accountCode, header.num("FISNO"))
                               : 0.0;
        const double projected = balance - own + figures.grandTotal;
        if (limit > 0 && projected >= limit &&
            !services.prompter.confirm(
                QStringLiteral("Cari  Risk Limitini Aşıyor, İşleme Devametmek İstermisiniz ?"),
                QString::fromLatin1(kAttentionTitle)))
            return CommandResult::refused({});
    }

    // The lines: a quantity, a card, a unit the card knows.
    QStringList goodsCodes, serviceCodes;
    for (DocRow& line : lines) {
        const QString kind = line.text("TIP");
        if (kind != QLatin1String(kGoodsLine) && kind != QLatin1String(kServiceLine))
            line.set("TIP", QString::fromLatin1(kGoodsLine));
        (line.text("TIP") == QLatin1String(kServiceLine) ? serviceCodes : goodsCodes) << line.text("MALKODU");
    }
    const auto goodsCards = cardsByCode(db, profile.stockCardTable, who.company, goodsCodes);
    const auto serviceCards = cardsByCode(db, profile.serviceCardTable, who.company, serviceCodes);
    std::vector<CheckedLine> checked(lines.size());
    const ProfitRule profit = document.profitRule();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DocRow& line = lines[i];
        const int row = int(i);
        if (line.num("MIKTAR") == 0)
            return CommandResult::refused(line.text("MALADI") + QStringLiteral("  Miktar Girmediniz "),
                                          profile.quantityColumn, row);
        if (line.num("Kasiyer") == 0)
            setIfPresent(line, "Kasiyer", 0.0);
        const bool goods = line.text("TIP") == QLatin1String(kGoodsLine);
        const auto& cards = goods ? goodsCards : serviceCards;
        const auto found = cards.constFind(line.text("MALKODU"));
        if (found == cards.cend())
            return CommandResult::refused(
                line.text("MALADI") + (goods ? QStringLiteral("Stok Kartı Bulunamadı")
                                             : QStringLiteral("Hizmet Kartı Bulunamadı")),
                QStringLiteral("MALKODU"), row);
        const Card& card = found.value();
        const std::optional<double> multiplier = unitMultiplier(card, line.text("BIRIMI"));
        if (goods && !multiplier)
            return CommandResult::refused(
                line.text("MALADI") + QStringLiteral("  Birimi Stok Kartında Tanımlı Değil"),
                QStringLiteral("BIRIMI"), row);
        checked[i] = {goods, multiplier.value_or(1.0)};
        const double cost = card.value(QStringLiteral("ALISFIYAT")).toDouble();
        line.set("ALISFIYATI", cost);
        lineProfit(line, profit);
        line.set("MALKODU", card.value(QStringLiteral("KODU")));
        if (card.contains(QStringLiteral("BARKODU")))
            line.set("BARKODU", card.value(QStringLiteral("BARKODU")));
        line.set("MALADI", card.value(QStringLiteral("ADI")));
    }
    if (!account)
        return CommandResult::refused(QStringLiteral("Cari Kaydı Bulunamadı"), QStringLiteral("FIRKOD"));

    // The header as it will be stored.
    const QDateTime now = services.now;
    header.set("MUHKODU", format::formatTime(now.time()));
    fillBalances(header, balance, figures.grandTotal);
    if (slip)
        header.set("VGUN", 1.0);
    header.set("FISTUT", figures.gross);
    header.set("ISKTUT", figures.totalDiscount);
    header.set("NETFISTUT", figures.net);
    header.set("OTVTOPLAMI", figures.specialTax);
    header.set("KDVTUT", figures.vat);
    header.set("GENTUT", figures.grandTotal);
    header.set("MASRAF1", figures.expense1);
    header.set("MASRAF2", figures.expense2);
    header.set("MASRAF3", figures.expense3);
    header.set("DOVIZTUTAR", figures.currencyTotal);
    header.set("SIRKETADI", who.companyName);
    const auto a = [&account](const char* column) { return account->value(QString::fromLatin1(column)); };
    header.set("FIRKOD", a("FIRKOD"));
    header.set("FIRMAADI", a("FIRMAADI"));
    header.set("FIRMAADRESI", a("ADRES1"));
    header.set("VERGIDAIRESI", a("VDAIRE"));
    header.set("VERGINUMARASI", a("VNO"));
    header.set("SEHIR", a("SEHIR"));
    header.set("SATICIDOLASIMPLANI", a("SATICIDOLASIMPLANI"));
    header.set("HESAPTURU", a("HESAPTURU"));
    header.set("MERKEZHESAP", a("MERKEZHESAP"));
    header.set("FIRMAGRUPKODU", a("FGRUP"));
    header.set("FIRMAALTGRUPKODU", a("FIRMAALTGRUP"));
    header.set("FIRMAALTGRUPKODU1", a("FIRMAALTGRUP1"));
    header.set("FIRMAALTGRUPKODU2", a("FIRMAALTGRUP2"));
    header.set("USER", who.userCode);
    header.set("KKULLANICI", who.userName);
    for (const char* column : {"DKULLANICI", "NAKIT", "KREDI"}) setIfPresent(header, column, QVariant());
    if (header.num("DONEM") == 0)
        setIfPresent(header, "DONEM", who.period);
    if (header.num("DONEMKODU") == 0)
        setIfPresent(header, "DONEMKODU", who.periodCode);
    writeRateBreakdown(rateBreakdown(lines), header);
    header.set("TLTEMP", figures.grandTotal);
    header.set("DOVTEMP", figures.currencyTotal);
    header.set("FIRKODTEMP", header.value("FIRKOD"));
    document.saveHeader(header, document.header(), int(lines.size()));

    CommandResult result;
    try {
        db::Transaction transaction(db);
        auto& book = db::HeldRows::of(db);
        const DocumentKey wanted = keyOf(header);
        std::optional<DocRow> stored;
        bool ours = document.isLoaded() || (book.insertedBy(tables.header, wanted, document.owner()) &&
                                            book.holdsLock(db, tables.header, wanted));
        if (ours) {
            stored = lockHeader(db, tables, wanted);
            // A stored document another user deleted while this window held it is not brought back from
            // the window's copy: its stock, ledger and sources were undone by that delete.
            if (!stored && document.isLoaded())
                return CommandResult::refused(
                    profile.documentWord +
                    QStringLiteral(" Başka Bir Kullanıcı Tarafından Silinmiş. Değişiklikler Kaydedilmedi."));
            // A number reserved by this window whose row another document saved meanwhile (the lock was lost
            // with the connection) is not this document's.
            if (stored && !document.isLoaded() && stored->num("FIRKODTEMP") >= 1)
                ours = false;
        }
        if (!ours)
            stored.reset();
        const bool inserted = !stored;
        if (inserted) {
            const auto insertAt = [&](double number) {
                header.set("FISNO", number);
                insertRow(db, tables.header, header);
            };
            // The window's own number when the row is merely gone; else the next free one.
            db::insertAtOrNext(db,
                               {tables.header, "FISNO", {{"SIRKOD", who.company}, {"FISTUR", profile.type}}},
                               ours ? wanted.number : 0.0, insertAt);
        }
        const DocumentKey key = keyOf(header);
        const std::vector<DocRow> storedLines = inserted ? std::vector<DocRow>{} : lockLines(db, tables, key);
        QHash<double, const DocRow*> storedBySira;
        for (const DocRow& line : storedLines) storedBySira.insert(line.num("SIRA"), &line);

        // Lines as they will be stored: the header's values, amounts at 2 decimals, the snapshot.
        for (DocRow& line : lines) {
            for (const char* column : {"SIRKOD",
                                       "FISNO",
                                       "FISTUR",
                                       "FISTAR",
                                       "FATNO",
                                       "FIRKOD",
                                       "FIRMAADI",
                                       "SATICIKODU",
                                       "DEPOKODU",
                                       "GIRISDEPOKODU",
                                       "SERI",
                                       "MERKEZHESAP",
                                       "HESAPTURU",
                                       "FIRMAGRUPKODU",
                                       "FIRMAALTGRUPKODU",
                                       "FIRMAALTGRUPKODU1",
                                       "FIRMAALTGRUPKODU2",
                                       "SATICIADI",
                                       "DEPOADI",
                                       "SIRKETADI",
                                       "CARIDENSORUMLU",
                                       "ODEMETIPI",
                                       "SOZLESMENO"})
                if (line.has(QString::fromLatin1(column)) && header.has(QString::fromLatin1(column)))
                    line.set(QString::fromLatin1(column), header.value(QString::fromLatin1(column)));
            line.set("TGKODU", header.isEmpty("TGKODU") ? QVariant(0.0) : header.value("TGKODU"));
            setIfPresent(line, "OZELKODU", header.value("OZELKOD"));
            setIfPresent(line, "POZISYON", header.value("POSZISYON"));
            line.set("USER", who.userCode);
            for (const char* column : {"TUTAR", "KDVTUT", "SATIRISKONTOSU", "TOPLAMISKONTOTUTARI",
                                       "TOPLAMSATIRTUTARI", "KDVSIZISKDUSTUTAR", "DOVIZTUTAR"})
                line.set(QString::fromLatin1(column), storedAmount(line.num(QString::fromLatin1(column))));
            line.set("FIRKODTEMP", QVariant());
            if (line.num("DONEM") == 0)
                setIfPresent(line, "DONEM", who.period);
            if (line.num("DONEMKODU") == 0)
                setIfPresent(line, "DONEMKODU", who.periodCode);
        }

        // Stock: the queued deletions take off their records, every line moves its card by what changed.
        std::vector<const DocRow*> deleted;
        for (const DocRow& queued : document.queuedDeletions())
            if (const DocRow* row = storedBySira.value(queued.num("SIRA")))
                deleted.push_back(row);
        std::map<QString, CardMove> moves;
        const bool stockMoves = profile.stockSide != StockSide::None;
        for (const DocRow* row : deleted)
            if (stockMoves)
                addMoves(moves, recordRemoval(*row));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            DocRow& line = lines[i];
            const DocRow* before = storedBySira.value(line.num("SIRA"));
            if (stockMoves) {
                const LineCardEffect effect =
                    lineCardEffect(line, checked[i].goods, checked[i].multiplier, before);
                addMoves(moves, effect.moves);
                setRecord(line, effect.record);
            }
            line.set("MIKTARTEMP", line.value("MIKTAR"));
            line.set("MALKODUTEMP", line.value("MALKODU"));
            line.set("BARKODUTEMP", line.value("BARKODU"));
            line.set("MALADITEMP", line.value("MALADI"));
            line.set("TLTEMP", line.value("TUTAR"));
            line.set("DOVIZFIYATITEMP", line.value("DOVIZFIYATI"));
            line.set("BIRIMMIKTARTEMP", checked[i].multiplier);
        }
        if (stockMoves) {
            QStringList codes;
            for (const auto& [code, move] : moves) codes << code;
            lockCards(db, profile.stockCardTable, who.company, codes);
        }
        if (!deleted.empty()) {
            QStringList marks;
            QVariantList params{key.company, key.type, key.number};
            for (const DocRow* row : deleted) {
                marks << QStringLiteral("?");
                params << row->value("SIRA");
            }
            db.exec(QStringLiteral(
                        "DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA IN (%2)")
                        .arg(q(tables.lines), marks.join(", ")),
                    params);
            writeDeletedLines(db, profile, who, deleted, now);
        }
        applyCardMoves(db, profile.stockCardTable, who.company, profile.stockSide, moves);
        std::vector<bool> firstSave(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            firstSave[i] = !storedBySira.contains(lines[i].num("SIRA"));
        document.stockHook(lines, firstSave);

        std::vector<const DocRow*> linePointers;
        for (const DocRow& line : lines) linePointers.push_back(&line);
        markSources(db, who.company, linePointers, profile.sourcesMarkedOnSave, &header);
        upsertLines(db, tables.lines, lines);

        if (!profile.movementText.isEmpty()) {
            // The ledger row follows the account: the row of the account saved before goes when it changed.
            const double previous = stored ? stored->num("FIRKODTEMP") : 0.0;
            if (previous != 0 && previous != accountCode)
                db.exec(QStringLiteral(
                            "DELETE FROM %1 WHERE SIRKOD = ? AND FIRKOD = ? AND FISNO = ? AND ISLEMTURU = ? "
                            "LIMIT 1")
                            .arg(q(profile.ledgerTable)),
                        {key.company, previous, key.number, profile.movementText});
            postLedgerRow(db, profile, who, header, *account, profile.movementText, profile.ledgerDebit,
                          header.text("ACIKLAMA"));
        }
        if (profile.movesAccountTotals)
            moveAccountShare(db, who.company, profile.ledgerDebit,
                             stored ? accountShareOf(*stored) : AccountShare{}, accountShareOf(header));
        if (!inserted)
            updateRow(db, tables.header, header, {"SIRKOD", "FISTUR", "FISNO"},
                      {key.company, key.type, key.number});

        std::vector<stock::AuditEntry> audit;
        audit.reserve(lines.size() + 1);
        for (const DocRow& line : lines)
            audit.push_back({who.company, now,
                             storedBySira.contains(line.num("SIRA")) ? QStringLiteral("ÜRÜN DÜZELTİLDİ")
                                                                     : QStringLiteral("ÜRÜN EKLENDİ"),
                             storedBySira.contains(line.num("SIRA")) || profile.auditNewLineScreen.isEmpty()
                                 ? profile.auditScreenName
                                 : profile.auditNewLineScreen,
                             who.userName,
                             QStringLiteral("FAT NO:") + numberText(line.value("FATNO")) +
                                 QStringLiteral("TARIH:") + numberText(line.value("FISTAR")) +
                                 QStringLiteral("MAL KODU:") + line.text("MALKODU") +
                                 QStringLiteral("MAL ADI:") + line.text("MALADI") +
                                 QStringLiteral("MIKTAR:") + numberText(line.value("MIKTAR"))});
        audit.push_back(
            {who.company, now, inserted ? QStringLiteral("EKLENDİ") : QStringLiteral("DÜZELTİLDİ"),
             profile.auditScreenName, who.userName,
             QStringLiteral("FATNO:") + numberText(header.value("FATNO")) + QStringLiteral("TARIH:") +
                 numberText(header.value("FISTAR")) + QStringLiteral("C.KODU:") +
                 numberText(header.value("FIRKOD")) + QStringLiteral("CARI ADI:") + header.text("FIRMAADI") +
                 QStringLiteral("TUTAR:") + numberText(header.value("GENTUT")) +
                 QStringLiteral("Kayıt Sayısı") + numberText(header.value("Bankakodu"))});
        stock::appendAuditRows(db, audit);
        transaction.commit();

        if (!(key == wanted))
            book.forget(tables.header, wanted, document.owner());
    } catch (const db::DbError& error) {
        return CommandResult::failed(error.message());
    }

    if (handOff) {
        PaymentOpening opening;
        opening.className = slip->className;
        session::PaymentHandOff& handed = opening.request;
        handed.slip.OpenExisting = false;
        handed.slip.FISTUR = slip->slipType;
        handed.DOVIZTURU = header.text("DOVIZTURU");
        handed.DOVIZTUTAR = header.num("GENTUT");
        handed.FIRKOD = header.num("FIRKOD");
        handed.FIRADI = header.text("FIRMAADI");
        handed.TUTAR = header.num("GENTUT");
        if (slip->describes)
            handed.ACIKLAMA =
                slip->descriptionPrefix + numberText(header.value("FATNO")) + slip->descriptionSuffix;
        result.payment = std::move(opening);
    }
    document.storedAs(std::move(header), std::move(lines));
    // The save invoiced the orders whose lines it holds; the rest of the window's reservations are open
    // again. The document is stored whatever happens here: a lock left behind goes with the program.
    try {
        document.orderReservations().release(db);
    } catch (const db::DbError&) {
    }
    return result;
}

}  // namespace

CommandResult slipSave(DocumentEditor& document, const CommandServices& services) {
    try {
        return save(document, services);
    } catch (const db::DbError& error) {
        return CommandResult::failed(error.message());
    }
}

}  // namespace zitra::documents
