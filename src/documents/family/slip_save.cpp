#include "documents/family/slip_save.h"

#include <algorithm>
#include <map>
#include <utility>

#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/primary_key.h"
#include "db/transaction.h"
#include "documents/family/account_entry.h"
#include "documents/family/document_store.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_entry.h"
#include "documents/family/line_ledger_amounts.h"
#include "documents/family/line_profit.h"
#include "documents/family/rate_breakdown.h"
#include "documents/family/reservations.h"
#include "documents/family/saved_marker.h"
#include "documents/family/slip_save_run.h"
#include "documents/family/stock_effect.h"
#include "format/date_text.h"
#include "money/money.h"
#include "session/prompter.h"

namespace zitra::documents {

namespace save_steps {

namespace {

// The columns of a card table the checks and the line's copy of the card take: a card row has some two
// hundred columns, and a long document names thousands of cards.
QStringList cardColumns(db::Database& db, const QString& table) {
    const auto layout = tableLayout(db, table);
    QStringList columns;
    for (const char* column : {"KODU", "ADI", "BARKODU", "ALISFIYAT", "USDALIS", "BIRIM", "2BIRIM",
                               "2BIRIMMIKTAR", "3BIRIM", "3BIRIMMIKTAR"})
        if (layout->indexOf(QLatin1String(column)) >= 0)
            columns << QLatin1String(column);
    return columns;
}

// Where one statement's share of the codes reads its cards: by the card's key, named, since the server would
// weigh every index that starts with the company first. Its values: the company, then the codes.
QString cardsWhere(const QString& table, qsizetype codes) {
    return QStringLiteral("FROM %1 FORCE INDEX (PRIMARY) WHERE SIRKOD = ? AND KODU IN (%2)")
        .arg(db::quoteIdentifier(table), QStringList(codes, QStringLiteral("?")).join(u", "));
}

// The cards of the codes (duplicates removed), by code, from the `first` code on.
QHash<QString, Card> cardsByCode(db::Database& db, const QString& table, const QString& company,
                                 QStringList codes, qsizetype first = 0) {
    if (first >= codes.size())
        return {};
    codes.removeDuplicates();
    QHash<QString, Card> cards;
    QStringList columns;
    for (const QString& column : cardColumns(db, table)) columns << db::quoteIdentifier(column);
    for (; first < codes.size(); first += kCodesPerStatement) {
        const QStringList part = codes.mid(first, kCodesPerStatement);
        QVariantList params{company};
        for (const QString& code : part) params << code;
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT %1 %2").arg(columns.join(u", "), cardsWhere(table, part.size())),
                     params))
            cards.insert(row.value(QStringLiteral("KODU")).toString(), row);
    }
    return cards;
}

// The header account's standing and the lines' cards: the checks weigh both before anything is written.
struct StandingAndCards {
    AccountStanding standing;
    QHash<QString, Card> goods, service;
    std::optional<bool> reservedLines;
};

// The statement that reads the standing and the cards in one, for one shape: each a round trip, the
// account's row, then a row per card of each card table (a statement's share of its codes; the rest as
// cardsByCode reads them). Each part fills columns of its own and leaves the others NULL, so every column
// keeps the type of the one table it comes from. A row is read by its columns' places: the account's columns
// with its balance and movement, whether lines stand under the reserved header, the part (0: the account's
// row), then each card part's columns.
struct StandingStatement {
    QString sql;
    StandingSelect standing;
    struct Part {
        QStringList columns;
        int first = 0;  // the place of its first column
    };
    std::vector<Part> parts;  // the goods cards', the service cards'
    int linesPlace = 0, partPlace = 0;
};

// The statement of the member's tables and account source, with or without the reserved header's lines,
// for shares of `goods` and `service` codes. The same text comes at every save of the same shape: it is made
// once, and the connection keeps the statement prepared for the next.
std::shared_ptr<const StandingStatement> standingStatement(db::Database& db, const DocumentProfile& profile,
                                                           bool asksReservedLines, qsizetype goods,
                                                           qsizetype service) {
    // Each thread keeps its own: workers of one program save at once.
    thread_local QHash<QString, std::shared_ptr<const StandingStatement>> cache;
    const AccountSource& source = profile.accountSource;
    const DocumentTables& tables = profile.tables;
    QString cacheKey = db.databaseName() + u'\x1f' + profile.ledgerTable + u'\x1f' + source.table + u'\x1f' +
                       source.keyColumn + u'\x1f' + profile.stockCardTable + u'\x1f' +
                       profile.serviceCardTable + u'\x1f' + QString::number(goods) + u'\x1f' +
                       QString::number(service);
    for (const auto& [name, column] : source.renamed) cacheKey += u'\x1f' + column;
    if (asksReservedLines)
        cacheKey += u'\x1f' + tables.lines + u'\x1f' + keyColumns(tables).join(u',');
    if (const auto found = cache.value(cacheKey))
        return found;

    auto statement = std::make_shared<StandingStatement>();
    statement->standing = accountStandingSelect(db, profile.ledgerTable, source);
    const int accountWidth = statement->standing.width();
    statement->linesPlace = accountWidth;
    statement->partPlace = accountWidth + 1;
    int width = accountWidth + 2;
    const QString* cardTables[] = {&profile.stockCardTable, &profile.serviceCardTable};
    for (const QString* table : cardTables) {
        StandingStatement::Part part{cardColumns(db, *table), width};
        width += int(part.columns.size());
        statement->parts.push_back(std::move(part));
    }
    const auto& parts = statement->parts;
    // The columns of every part, as the part `own` gives them (-1: the account's row, which names them all
    // apart: the result's names are the first row's).
    const auto cardValues = [&parts](int own) {
        QStringList values;
        for (int p = 0; p < int(parts.size()); ++p)
            for (int c = 0; c < parts[std::size_t(p)].columns.size(); ++c)
                values << (own < 0    ? QStringLiteral("NULL AS zitra_card%1_%2").arg(p).arg(c)
                           : p != own ? QStringLiteral("NULL")
                                      : db::quoteIdentifier(parts[std::size_t(p)].columns[c]));
        return values.join(u", ");
    };
    // With the account's row, whether lines stand under the header this window reserved (a plain look, as
    // the claim of the header would take).
    const QString reservedLines = !asksReservedLines
                                      ? QStringLiteral("NULL")
                                      : QStringLiteral("EXISTS (SELECT 1 FROM %1 x%2 WHERE %3)")
                                            .arg(db::quoteIdentifier(tables.lines),
                                                 db::primaryKeyHint(db, tables.lines, keyColumns(tables)),
                                                 keyCondition(tables, QStringLiteral("x.")));
    QString& sql = statement->sql;
    sql = QStringLiteral("SELECT %1, %2 AS zitra_lines, 0 AS zitra_part, %3 %4")
              .arg(statement->standing.columns, reservedLines, cardValues(-1), statement->standing.from);
    const QString accountNulls = QStringList(accountWidth + 1, QStringLiteral("NULL")).join(u", ");
    const qsizetype shares[] = {goods, service};
    for (int p = 0; p < int(parts.size()); ++p)
        if (shares[p] > 0)
            sql += QStringLiteral(" UNION ALL SELECT %1, %2, %3 %4")
                       .arg(accountNulls)
                       .arg(p + 1)
                       .arg(cardValues(p), cardsWhere(*cardTables[p], shares[p]));
    cache.insert(cacheKey, statement);
    return statement;
}

// Read in one statement (standingStatement).
StandingAndCards standingAndCards(const SaveRun& run, QStringList goodsCodes, QStringList serviceCodes,
                                  bool asksReservedLines) {
    const DocumentProfile& profile = run.profile;
    const QString& company = run.who.company;
    goodsCodes.removeDuplicates();
    serviceCodes.removeDuplicates();
    const qsizetype goodsShare = std::min(goodsCodes.size(), kCodesPerStatement);
    const qsizetype serviceShare = std::min(serviceCodes.size(), kCodesPerStatement);
    const auto statement = standingStatement(run.db, profile, asksReservedLines, goodsShare, serviceShare);
    QVariantList params =
        StandingSelect::columnValues(company, run.accountCode, run.header.num("FISNO"), profile.movementText);
    if (asksReservedLines)
        params += keyValues(profile.tables, keyOf(profile.tables, run.header));
    params += StandingSelect::fromValues(company, run.accountCode);
    const auto addShare = [&](const QStringList& codes, qsizetype share) {
        if (share == 0)
            return;
        params << company;
        for (qsizetype i = 0; i < share; ++i) params << codes[i];
    };
    addShare(goodsCodes, goodsShare);
    addShare(serviceCodes, serviceShare);
    StandingAndCards read;
    db::Query rows = run.db.exec(statement->sql, params);
    while (rows.next()) {
        const int part = rows.value(statement->partPlace).toInt();
        if (part == 0) {
            if (asksReservedLines)
                read.reservedLines = rows.value(statement->linesPlace).toInt() == 1;
            read.standing = standingOfRow(rows, statement->standing, 0, profile.accountSource);
            continue;
        }
        const StandingStatement::Part& own = statement->parts[std::size_t(part - 1)];
        Card card;
        for (int c = 0; c < own.columns.size(); ++c) card.insert(own.columns[c], rows.value(own.first + c));
        (part == 1 ? read.goods : read.service).insert(card.value(QStringLiteral("KODU")).toString(), card);
    }
    read.goods.insert(cardsByCode(run.db, profile.stockCardTable, company, goodsCodes, kCodesPerStatement));
    read.service.insert(
        cardsByCode(run.db, profile.serviceCardTable, company, serviceCodes, kCodesPerStatement));
    return read;
}

// The account cards the lines name, by code: the columns their ledger rows and the lines copy.
QHash<double, QVariantMap> accountsOfLines(db::Database& db, const QString& company,
                                           const std::vector<DocRow>& lines) {
    QHash<double, QVariantMap> accounts;
    QVariantList codes;
    for (const DocRow& line : lines)
        if (!codes.contains(line.num("FIRKOD")))
            codes << line.num("FIRKOD");
    for (qsizetype first = 0; first < codes.size(); first += kCodesPerStatement) {
        const QVariantList part = codes.mid(first, kCodesPerStatement);
        QStringList marks(part.size(), QStringLiteral("?"));
        for (const QVariantMap& row :
             db.rows(QStringLiteral(
                         "SELECT FIRKOD, FIRMAADI, SATICIKODU, HESAPTURU, MERKEZHESAP, FGRUP, FIRMAALTGRUP, "
                         "FIRMAALTGRUP1, FIRMAALTGRUP2, RISKLIMITI FROM firma WHERE SIRKOD = ? AND FIRKOD IN "
                         "(%1)")
                         .arg(marks.join(u", ")),
                     QVariantList{company} + part))
            accounts.insert(row.value(QStringLiteral("FIRKOD")).toDouble(), row);
    }
    return accounts;
}

// The loaded lines by their number, the first of a number: a long document's every line is looked up.
class LoadedLines {
  public:
    explicit LoadedLines(const DocumentEditor& document) {
        const DocumentTables& tables = document.profile().tables;
        if (!linesNumbered(tables))
            return;
        for (const DocRow& loaded : document.loadedLines()) {
            const double number = loaded.num(tables.lineNumberColumn);
            if (!byNumber_.contains(number))
                byNumber_.insert(number, &loaded);
        }
    }
    const DocRow* find(double number) const { return byNumber_.value(number, nullptr); }

  private:
    QHash<double, const DocRow*> byNumber_;
};

// Whether the save changes the line: a new line, or a stored one whose item, unit, quantity, price or
// discounts (a header discount that reaches it included) differ from what the window loaded.
bool changedBySave(const DocumentEditor& document, const LoadedLines& loadedLines, const DocRow& line) {
    const DocumentTables& tables = document.profile().tables;
    if (!linesNumbered(tables))
        return true;
    if (const DocRow* found = loadedLines.find(line.num(tables.lineNumberColumn))) {
        const DocRow& loaded = *found;
        static const char* const kPriced[] = {"TIP",
                                              "MALKODU",
                                              "BIRIMI",
                                              "MIKTAR",
                                              "FIYATI",
                                              "DOVIZFIYATI",
                                              "TUTAR",
                                              "ISK1",
                                              "ISK2",
                                              "ISK3",
                                              "ISK4",
                                              "ISK5",
                                              "ISK1TUTARI",
                                              "ISK2TUTARI",
                                              "ISK3TUTARI",
                                              "ISK4TUTARI",
                                              "ISK5TUTARI",
                                              "SATIRISKONTOSU",
                                              "KDVSIZISKDUSTUTAR",
                                              "TOPLAMSATIRTUTARI"};
        for (const char* column : kPriced) {
            if (!line.has(QString::fromLatin1(column)))
                continue;
            const QVariant now = line.value(column), before = loaded.value(column);
            if (now.isNull() != before.isNull() || now.toString() != before.toString())
                return true;
        }
        return false;
    }
    return true;
}

const PaymentSlip* settlingSlip(const DocumentProfile& profile, const QString& paymentType) {
    for (const PaymentSlip& slip : profile.paymentSlips)
        if (slip.paymentType == paymentType)
            return &slip;
    return nullptr;
}

// The caption the grid gives a line column; the family's own for a column the grid does not show.
QString lineColumnCaption(const DocumentProfile& profile, const QString& column) {
    for (const GridColumn& c : profile.gridColumns)
        if (c.field.compare(column, Qt::CaseInsensitive) == 0 && !c.title.isEmpty())
            return c.title;
    if (column == QLatin1String("OTV"))
        return QStringLiteral("ÖTV");
    if (column.startsWith(QLatin1String("ISK")))
        return QStringLiteral("İsk %1 %").arg(column.mid(3));
    return column;
}

// Lines that came without the grid's checks (brought in, pasted, read from a file) are checked as a typed
// cell is: their rates and percents, and every figure within what can be stored.
std::optional<CommandResult> lineFiguresRefusal(const DocumentProfile& profile,
                                                const std::vector<DocRow>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        for (const QString& column : lineRateColumns()) {
            const int place = line.isValid() ? line.layout().indexOf(column) : -1;
            if (place < 0)
                continue;
            // The caption is sought for a refused rate only: a long document checks every line's rates.
            const double rate = line.numAt(place);
            if (lineRateRefusal(column, rate, column))
                return CommandResult::refused(
                    *lineRateRefusal(column, rate, lineColumnCaption(profile, column)), column, int(i));
        }
        if (const auto caption = lineFigureOutOfRange(line))
            return CommandResult::refused(card_form::figureOutOfRangeMessage(*caption), {}, int(i));
    }
    return std::nullopt;
}

// The document's totals within what can be stored (a sum of lines in range may leave it).
std::optional<CommandResult> totalsRefusal(const FooterTotals& footer, const std::vector<DocRow>& lines) {
    const std::pair<double, const char*> totals[] = {
        {footer.grandTotal, "Genel Toplam"},      {footer.gross, "Toplam Tutar"},
        {footer.totalDiscount, "Toplam İskonto"}, {footer.net, "KDV'siz Tutar"},
        {footer.specialTax, "ÖTV Tutarı"},        {footer.vat, "KDV Tutarı"},
        {footer.currencyTotal, "Döviz Tutarı"}};
    for (const auto& [figure, caption] : totals)
        if (!money::Money::inRange(figure))
            return CommandResult::refused(card_form::figureOutOfRangeMessage(QString::fromUtf8(caption)));
    // The tax of one rate sums lines of one sign only: it may leave the range where the total does not.
    try {
        rateBreakdown(lines);
    } catch (const money::OutOfRange& error) {
        return CommandResult::refused(
            card_form::figureOutOfRangeMessage(QString::fromStdString(error.caption())));
    }
    return std::nullopt;
}

}  // namespace

std::optional<CommandResult> accountRefusal(const SaveRun& run) {
    if (run.profile.headerAccount && !run.account)
        return CommandResult::refused(run.profile.unknownAccountMessage, QStringLiteral("FIRKOD"));
    return std::nullopt;
}

void SaveRun::restart(const DocRow& checkedHeader, const std::vector<DocRow>& checkedLines) {
    header = checkedHeader;
    lines = checkedLines;
    key = {};
    stored.reset();
    inserted = false;
    insertedAs.reset();
    neverSaved = false;
    movedFrom.reset();
    storedBySira.clear();
    extraLines.clear();
    storedLines.clear();
    cardMoves = {};
    firstSave.clear();
    newToCard.clear();
}

SaveRun::SaveRun(DocumentEditor& editor, const CommandServices& commandServices)
    : document(editor),
      services(commandServices),
      db(editor.database()),
      profile(editor.profile()),
      who(editor.login()),
      header(editor.header()),
      lines(editor.lines()) {}

std::optional<CommandResult> check(SaveRun& run) {
    DocRow& header = run.header;
    std::vector<DocRow>& lines = run.lines;
    const DocumentProfile& profile = run.profile;
    if (const auto missing = missingKeyColumn(profile.tables, header))
        return CommandResult::refused({}, *missing);
    if (header.num("IPTAL") == 1 && !profile.cancelled.save.isEmpty())
        return CommandResult::refused(profile.cancelled.save);
    if (profile.headerAccount && header.num("FIRKOD") == 0)
        return CommandResult::refused(profile.noAccountMessage, QStringLiteral("FIRKOD"));
    if (lines.empty() && !profile.savesWithoutLines)
        return CommandResult::refused(profile.emptyDocumentMessage);
    if (!profile.noWarehouseMessage.isEmpty() && header.num("DEPOKODU") == 0)
        return CommandResult::refused(profile.noWarehouseMessage, QStringLiteral("DEPOKODU"));
    if (profile.twoWarehouses)
        if (const auto refusal = run.document.warehouseRefusal())
            return CommandResult::refused(refusal->message, refusal->column);
    // The blank line the grid keeps at the end is no line of the document.
    const auto blank = [&profile](const DocRow& line) {
        return std::all_of(profile.blankLineColumns.cbegin(), profile.blankLineColumns.cend(),
                           [&line](const QString& column) { return line.isEmpty(column); });
    };
    while (!lines.empty() && blank(lines.back())) lines.pop_back();
    // A line whose code found no card holds no name: it is no line of the document either.
    if (profile.dropsUnnamedLines)
        std::erase_if(lines, [&profile](const DocRow& line) {
            return line.isEmpty(profile.unnamedLineColumn) ||
                   (profile.zeroLeavesLineUnnamed && line.num(profile.unnamedLineColumn) == 0);
        });
    if (!profile.savesWithoutLines && (lines.empty() || lines.front().isEmpty("MALKODU")))
        return CommandResult::refused(profile.noGoodsMessage, QStringLiteral("MALKODU"), 0);
    if (const auto refusal = lineFiguresRefusal(profile, lines))
        return refusal;
    // No document is stored with a tax its buckets leave out.
    if (const auto breach = firstLineBeyondRateLimit(lines))
        return CommandResult::refused(breach->message, breach->column, int(breach->line));
    if (run.services.workStarts)
        run.services.workStarts();
    if (const auto refusal = run.document.saveRefusal(lines))
        return CommandResult::refused(refusal->message, refusal->column, refusal->line);

    // A settling payment type opens its slip after the commit: a slip window that does not exist would leave
    // the invoice settled by nothing.
    run.slip = settlingSlip(profile, header.text("ODMTURU"));
    run.handOff = run.slip && (header.num("VGUN") != 1 || !run.slip->skippedWhenSettled);
    if (run.handOff && !(run.services.windowAvailable && run.services.windowAvailable(run.slip->className)))
        return CommandResult::refused(
            header.text("ODMTURU") +
                QStringLiteral(" Ödeme Türü İçin Fiş Ekranı Bulunmuyor. Fatura Kaydedilmedi."),
            QStringLiteral("ODMTURU"));

    const FooterTotals footer = totalsCalc(lines, run.document.expenses(), header.num("DOVIZKUR"),
                                           !run.profile.lineCalcRules.containedSpecialTax);
    if (const auto refusal = totalsRefusal(footer, lines))
        return refusal;
    const DocumentFigures figures =
        documentFigures(footer, run.document.expenses(), profile.figuresAtTwoDecimals);
    run.accountCode = header.num("FIRKOD");
    // The lines' kinds, and the codes of their cards.
    const bool stockCards = profile.lineCards == LineCardSource::StockOrService;
    QStringList goodsCodes, serviceCodes;
    for (DocRow& line : lines) {
        if (!stockCards) {
            goodsCodes << line.text("MALKODU");
            continue;
        }
        const QString kind = line.text("TIP");
        if (kind != QLatin1String(kGoodsLine) && kind != QLatin1String(kServiceLine))
            line.set("TIP", QString::fromLatin1(kGoodsLine));
        (line.text("TIP") == QLatin1String(kServiceLine) ? serviceCodes : goodsCodes) << line.text("MALKODU");
    }
    // A document without a header account has no standing to weigh: its lines name their accounts. The cards
    // of a document with one come with its standing.
    AccountStanding standing;
    std::optional<StandingAndCards> cardsRead;
    if (profile.headerAccount && stockCards) {
        cardsRead = standingAndCards(run, goodsCodes, serviceCodes, claimsReservationByWrite(run));
        standing = std::move(cardsRead->standing);
        run.reservedLines = cardsRead->reservedLines;
    } else if (profile.headerAccount) {
        standing = accountStanding(run.db, profile.ledgerTable, run.who.company, run.accountCode,
                                   header.num("FISNO"), profile.movementText, profile.accountSource);
    }
    if (profile.headerAccount)
        run.document.setSaveStanding(DocumentEditor::SaveStanding{
            run.accountCode, header.num("FISNO"), standing.balance, standing.documentMovement});
    run.account = std::move(standing.account);
    run.balance = standing.balance;
    run.ownMovement = run.document.holdsRow() ? standing.documentMovement : 0.0;

    // The risk counts what the account owes in the ledger with this document at its new total instead of what
    // it posted before.
    if (profile.riskCheck && run.account) {
        const auto card = [&run](const char* column) {
            return run.account->value(QString::fromLatin1(column)).toDouble();
        };
        double limit = card("RISKLIMITI");
        double projected = 0;
        const QString* question = &profile.riskQuestion;
        if (run.who.currencyRiskMode != 0) {
            // The currency form weighs the currency amounts of the account's ledger rows, as its statements
            // sum them, less what this document's own rows put there when it was saved before: the card's
            // currency totals are moved by few documents.
            limit = card("DOVIZRISKLIMITI");
            const auto currency = LedgerAmounts::Currency;
            const double own =
                run.document.holdsRow()
                    ? ownMovementOf(run.db, profile.ledgerTable, run.who.company, run.accountCode,
                                    header.num("FISNO"), profile.movementText, currency)
                    : 0.0;
            projected =
                ledgerBalanceOf(run.db, profile.ledgerTable, run.who.company, run.accountCode, currency) -
                own + figures.currencyTotal;
            question = &profile.currencyRiskQuestion;
        } else {
            projected = run.balance - run.ownMovement + figures.grandTotal;
        }
        if (limit > 0 && projected >= limit) {
            if (!run.services.prompter.confirm(*question, QString::fromLatin1(kAttentionTitle)))
                return CommandResult::refused({});
            // The cards are taken as they stand once the user has answered.
            cardsRead.reset();
        }
    }

    // The lines: a quantity, a card, a unit the card knows.
    run.checked.assign(lines.size(), {false, 1.0});
    if (profile.ledgerPerLine) {
        run.lineAccounts = accountsOfLines(run.db, run.who.company, lines);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!run.lineAccounts.contains(lines[i].num("FIRKOD")))
                return CommandResult::refused(profile.unknownAccountMessage, QStringLiteral("FIRKOD"),
                                              int(i));
    }
    // Each account of a document posted line by line stands against its own limit: what it owes with its
    // lines at their new amounts instead of what this document posted to it before. Asked once.
    if (profile.riskCheck && profile.ledgerPerLine) {
        std::map<double, long double> totals;
        const std::vector<double> amounts = lineLedgerAmounts(profile, lines, figures.grandTotal);
        for (std::size_t i = 0; i < lines.size(); ++i) totals[lines[i].num("FIRKOD")] += amounts[i];
        bool over = false;
        for (const auto& [account, total] : totals) {
            const double limit =
                run.lineAccounts.value(account).value(QStringLiteral("RISKLIMITI")).toDouble();
            if (limit <= 0)
                continue;
            const double balance = ledgerBalanceOf(run.db, profile.ledgerTable, run.who.company, account);
            const double own = ownMovementOf(run.db, profile.ledgerTable, run.who.company, account,
                                             header.num("FISNO"), profile.movementText);
            if (double((long double)(balance)-own + total) >= limit) {
                over = true;
                break;
            }
        }
        if (over &&
            !run.services.prompter.confirm(profile.riskQuestion, QString::fromLatin1(kAttentionTitle)))
            return CommandResult::refused({});
    }
    for (std::size_t i = 0; i < lines.size() && !profile.quantityRequired; ++i)
        if (lines[i].num("Kasiyer") == 0)
            setIfPresent(lines[i], "Kasiyer", 0.0);
    if (profile.lineCards == LineCardSource::OwnTable) {
        // The member's own code table: the card's code, number and name, nothing of stock.
        const auto cards = cardsByCode(run.db, profile.lineCardTable, run.who.company, goodsCodes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            DocRow& line = lines[i];
            const auto found = cards.constFind(line.text("MALKODU"));
            if (found == cards.cend())
                return CommandResult::refused(profile.unknownLineCardMessage, QStringLiteral("MALKODU"),
                                              int(i));
            line.set("MALKODU", found->value(QStringLiteral("KODU")));
            writeColumn(profile, line, "BARKODU", found->value(QStringLiteral("BARKODU")));
            line.set("MALADI", found->value(QStringLiteral("ADI")));
        }
    }
    if (!stockCards)
        return accountRefusal(run);
    const auto goodsCards = cardsRead
                                ? cardsRead->goods
                                : cardsByCode(run.db, profile.stockCardTable, run.who.company, goodsCodes);
    const auto serviceCards =
        cardsRead ? cardsRead->service
                  : cardsByCode(run.db, profile.serviceCardTable, run.who.company, serviceCodes);
    const ProfitRule profit = run.document.profitRule();
    const LoadedLines loadedLines(run.document);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DocRow& line = lines[i];
        const int row = int(i);
        if (profile.quantityRequired && line.num("MIKTAR") == 0)
            return CommandResult::refused(line.text("MALADI") + QStringLiteral("  Miktar Girmediniz "),
                                          profile.quantityColumn, row);
        if (line.num("Kasiyer") == 0)
            setIfPresent(line, "Kasiyer", 0.0);
        const bool goods = line.text("TIP") == QLatin1String(kGoodsLine);
        const auto& cards = goods ? goodsCards : serviceCards;
        const auto found = cards.constFind(line.text("MALKODU"));
        if (found == cards.cend())
            return CommandResult::refused(
                !profile.unknownLineCardMessage.isEmpty()
                    ? profile.unknownLineCardMessage
                    : line.text("MALADI") + (goods ? QStringLiteral("Stok Kartı Bulunamadı")
                                                   : QStringLiteral("Hizmet Kartı Bulunamadı")),
                QStringLiteral("MALKODU"), row);
        const Card& card = found.value();
        // A service line that moves its card counts its unit as a goods line does, the main unit first.
        const bool movesCard = goods || profile.serviceCardsMove;
        const std::optional<double> multiplier =
            unitMultiplier(card, line.text("BIRIMI"), !goods && profile.serviceCardsMove);
        if (movesCard && !multiplier)
            return CommandResult::refused(
                line.text("MALADI") + QStringLiteral("  Birimi Stok Kartında Tanımlı Değil"),
                QStringLiteral("BIRIMI"), row);
        run.checked[i] = {goods, multiplier.value_or(1.0)};
        // A stored line the save leaves as it was keeps the cost and profit it was stored with; a new or
        // changed one takes its cost from its card as the card stands now.
        if (changedBySave(run.document, loadedLines, line)) {
            const char* cost = profile.costFromPurchasePrice ? purchaseCostColumn(!goods) : "ALISFIYAT";
            line.set("ALISFIYATI", card.value(QString::fromLatin1(cost)).toDouble());
            lineProfit(line, profit);
        }
        line.set("MALKODU", card.value(QStringLiteral("KODU")));
        if (card.contains(QStringLiteral("BARKODU")))
            writeColumn(run.profile, line, "BARKODU", card.value(QStringLiteral("BARKODU")));
        line.set("MALADI", card.value(QStringLiteral("ADI")));
    }
    return accountRefusal(run);
}

namespace {

// The save leaves the lines of a loaded document as they were loaded: none added, removed or changed.
bool linesAsLoaded(const SaveRun& run) {
    if (!run.document.isLoaded() || run.lines.size() != run.document.loadedLines().size())
        return false;
    const LoadedLines loadedLines(run.document);
    for (const DocRow& line : run.lines)
        if (changedBySave(run.document, loadedLines, line))
            return false;
    return true;
}

}  // namespace

void fillHeader(SaveRun& run) {
    DocRow& header = run.header;
    const EditorLogin& who = run.who;
    const DocumentFigures figures = figuresOfLines(run, run.lines);
    if (!run.profile.saveTimeColumn.isEmpty())
        header.set(run.profile.saveTimeColumn, format::formatTime(run.services.now.time()));
    // The header still holds the total it was stored with.
    const bool totalChanged = header.isEmpty("GENTUT") || header.num("GENTUT") != figures.grandTotal;
    if (run.slip)
        writeColumn(run.profile, header, "VGUN", 1.0);
    writeFiguresAndBalances(run, figures);
    writeColumn(run.profile, header, "SIRKETADI", who.companyName);
    const QVariantMap account = run.account.value_or(QVariantMap());
    const auto a = [&account](const char* column) { return account.value(QString::fromLatin1(column)); };
    // The header's column and the account card's it copies.
    static constexpr std::pair<const char*, const char*> kFromAccount[] = {
        {"FIRKOD", "FIRKOD"},
        {"FIRMAADI", "FIRMAADI"},
        {"FIRMAADRESI", "ADRES1"},
        {"VERGIDAIRESI", "VDAIRE"},
        {"VERGINUMARASI", "VNO"},
        {"SEHIR", "SEHIR"},
        {"SATICIDOLASIMPLANI", "SATICIDOLASIMPLANI"},
        {"HESAPTURU", "HESAPTURU"},
        {"MERKEZHESAP", "MERKEZHESAP"},
        {"FIRMAGRUPKODU", "FGRUP"},
        {"FIRMAALTGRUPKODU", "FIRMAALTGRUP"},
        {"FIRMAALTGRUPKODU1", "FIRMAALTGRUP1"},
        {"FIRMAALTGRUPKODU2", "FIRMAALTGRUP2"}};
    if (!run.profile.keepsHeaderAccountTexts)
        for (const auto& [column, from] : kFromAccount) writeColumn(run.profile, header, column, a(from));
    writeColumn(run.profile, header, "USER", who.userCode);
    // A document saved before keeps the maker its header was loaded with.
    const bool changedBy = run.profile.namesChanger && run.document.savedOnce();
    if (!changedBy)
        setIfPresent(header, "KKULLANICI", who.userName);
    setIfPresent(header, "DKULLANICI", changedBy ? QVariant(who.userName) : QVariant());
    for (const char* column : {"NAKIT", "KREDI"}) setIfPresent(header, column, QVariant());
    if (header.num("DONEM") == 0)
        setIfPresent(header, "DONEM", who.period);
    if (header.num("DONEMKODU") == 0)
        setIfPresent(header, "DONEMKODU", who.periodCode);
    if (keepsRateBreakdown(run.profile, header))
        writeRateBreakdown(rateBreakdown(run.lines, run.profile.lineCalcRules.containedSpecialTax), header);
    // A document of no account at all stores its account code and groups as 0.
    if (!run.profile.headerAccount && !run.profile.ledgerPerLine)
        for (const char* column : kAccountColumns) writeColumn(run.profile, header, column, 0.0);
    // The saved marker of 1 or more marks a document saved once; one without a header account is marked by 1.
    markSaved(run.profile, header, run.profile.headerAccount ? header.value("FIRKOD") : QVariant(1.0));
    // A loaded document saved with its lines and total as they were keeps the profit it was stored with, as
    // its lines keep theirs.
    if (!run.profile.footerProfitColumn.isEmpty() && (totalChanged || !linesAsLoaded(run))) {
        const FooterProfit profit = footerProfit(run.lines, run.profile.footerProfitColumn,
                                                 run.document.profitBasis(), figures.grandTotal, figures.net);
        writeColumn(run.profile, header, "TOPLAMKAR", profit.profit);
        if (profit.percent)
            writeColumn(run.profile, header, "KARORANI", *profit.percent);
    }
    run.document.saveHeader(header, run.document.header(), int(run.lines.size()));
}

}  // namespace save_steps

namespace {

using namespace save_steps;

std::optional<PaymentOpening> paymentOpening(const PaymentSlip* handOff, const DocRow& header,
                                             const QString& localCurrency) {
    if (!handOff)
        return std::nullopt;
    const PaymentSlip& slip = *handOff;
    PaymentOpening opening;
    opening.className = slip.className;
    session::PaymentHandOff& handed = opening.request;
    handed.slip.OpenExisting = false;
    handed.slip.FISTUR = slip.slipType;
    if (slip.handsCurrency) {
        // A document in another currency hands its own total in that currency; one in the local currency
        // hands the local total.
        const QString currency = header.text("DOVIZTURU");
        const bool foreign = !currency.isEmpty() && currency != localCurrency;
        handed.DOVIZTURU = currency;
        handed.DOVIZTUTAR = foreign ? header.num("DOVIZTUTAR") : header.num("GENTUT");
    }
    handed.FIRKOD = header.num("FIRKOD");
    handed.FIRADI = header.text("FIRMAADI");
    handed.TUTAR = header.num("GENTUT");
    if (slip.describes)
        handed.ACIKLAMA = slip.descriptionPrefix + numberText(header.value("FATNO")) + slip.descriptionSuffix;
    return opening;
}

// What the save wrote, once its transaction ran to the commit; taken out of the run, which is done with.
WrittenSave writtenBy(SaveRun& run, const DocumentKey& wanted) {
    WrittenSave written;
    written.mark = run.mark;
    written.wanted = wanted;
    written.key = run.key;
    written.movedFrom = run.movedFrom;
    written.header = std::move(run.header);
    written.lines = std::move(run.lines);
    written.extraLines = std::move(run.extraLines);
    written.linesWritten = !run.headerOnly;
    written.handOff = run.handOff ? run.slip : nullptr;
    return written;
}

// The book once the save's commit stands: it lets the reserved header go.
void forgetReservedHeader(DocumentEditor& document, const WrittenSave& saved) {
    db::Database& db = document.database();
    const DocumentProfile& profile = document.profile();
    auto& book = db::HeldRows::of(db);
    if (!(saved.key == saved.wanted))
        book.forget(profile.tables.header, saved.wanted, document.owner());
    // A header reserved under its key is a stored document now: the close no longer takes it back, even
    // without lines.
    else if (profile.reservation == HeaderReservation::OnLeavingKey)
        book.drop(db, profile.tables.header, saved.wanted, document.owner());
    if (saved.movedFrom)
        book.forget(profile.tables.header, *saved.movedFrom, document.owner());
}

// The window once the save's commit stands: the book lets the reserved header go, the editor holds the
// document as stored, the orders it did not invoice are open again; the result names the payment slip to
// open.
CommandResult finishStored(DocumentEditor& document, WrittenSave saved) {
    db::Database& db = document.database();
    const DocumentProfile& profile = document.profile();
    forgetReservedHeader(document, saved);

    CommandResult result;
    result.payment = paymentOpening(saved.handOff, saved.header, document.login().localCurrency);
    document.storedAs(std::move(saved.header), std::move(saved.lines));
    if (saved.linesWritten && !profile.tables.extraLines.empty())
        document.storedExtraLines(std::move(saved.extraLines));
    // The save invoiced the orders whose lines it holds; the rest of the window's reservations are open
    // again. The document is stored whatever happens here: a lock left behind goes with the program.
    try {
        document.orderReservations().release(db);
    } catch (const db::DbError&) {
    }
    return result;
}

CommandResult save(DocumentEditor& document, const CommandServices& services) {
    if (auto settled = settleUnansweredSave(document, services))
        return *settled;
    document.dropBalancesOfAnotherAccount();
    SaveRun run(document, services);
    // What the checks read of the account's ledger serves the member's header step, and only this save.
    struct StandingForget {
        DocumentEditor& document;
        ~StandingForget() { document.setSaveStanding(std::nullopt); }
    } forget{document};
    if (auto refusal = check(run))
        return *refusal;
    fillHeader(run);
    document.setSaveStanding(std::nullopt);

    const DocumentKey wanted = keyOf(run.profile.tables, run.header);
    run.mark = db::saveMark();
    // A collision with another user's transaction rolls this one back: it runs again whole, from the header
    // and lines as the checks left them.
    const DocRow checkedHeader = run.header;
    const std::vector<DocRow> checkedLines = run.lines;
    try {
        const auto refused = db::retryOnConflict(run.db, [&]() -> std::optional<CommandResult> {
            run.restart(checkedHeader, checkedLines);
            db::Transaction transaction(run.db);
            if (auto refusal = claimHeader(run))
                return refusal;
            if (!run.headerOnly) {
                prepareLines(run);
                if (auto refusal = markSourceDocuments(run))
                    return refusal;
                moveStock(run);
                writeLines(run);
                writeExtraLines(run);
                postLedger(run);
            }
            writeHeader(run);
            document.saveHook(run.header);
            if (const auto refusal = document.saveSideWrites(run.header, run.lines, run.storedLines))
                return CommandResult::refused(refusal->message, refusal->column, refusal->line);
            if (!run.headerOnly) {
                writeAudit(run);
                settleCards(run);
            }
            transaction.commit();
            return std::nullopt;
        });
        if (refused)
            return *refused;
    } catch (const db::DbError& error) {
        // The commit may have landed: the window keeps what it wrote, and its next save or close reads the
        // save's mark back before writing anything (a header without a change counter has no mark to read).
        // Changes the user makes from here on are tracked separately, so that read can tell whether the
        // window holds more than the save wrote.
        if (db::isCommitInDoubt(error) && run.header.has(QString::fromLatin1(db::kChangeCounterColumn))) {
            WrittenSave written = writtenBy(run, wanted);
            written.began = document.header();
            written.linesBegan = document.lines();
            written.changedBefore = document.hasChanges();
            document.forgetChanges();
            document.unansweredSave() = std::move(written);
        }
        return CommandResult::failed(error.message());
    }
    return finishStored(document, writtenBy(run, wanted));
}

}  // namespace

std::optional<CommandResult> settleUnansweredSave(DocumentEditor& document, const CommandServices& services) {
    std::optional<WrittenSave>& unanswered = document.unansweredSave();
    if (!unanswered)
        return std::nullopt;
    const DocumentTables& tables = document.profile().tables;
    const QVariant stored = document.database().scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(db::quoteIdentifier(QString::fromLatin1(db::kChangeCounterColumn)),
                 db::quoteIdentifier(tables.header), keyCondition(tables)),
        keyValues(tables, unanswered->key));
    WrittenSave written = std::move(*unanswered);
    unanswered.reset();
    if (stored.isNull() || !db::unchangedSince(stored, written.mark)) {
        if (written.changedBefore)
            document.markChanged();
        return std::nullopt;
    }
    services.prompter.information(db::savedAlreadyMessage());
    if (!document.hasChanges())
        return finishStored(document, std::move(written));
    // Changed since: the window goes on from the document as stored, and its next save stores the changes
    // as that of a document saved before.
    forgetReservedHeader(document, written);
    document.storedUnderEdits(std::move(written));
    return std::nullopt;
}

CommandResult slipSave(DocumentEditor& document, const CommandServices& services) {
    try {
        return save(document, services);
    } catch (const db::DbError& error) {
        return CommandResult::failed(error.message());
    }
}

}  // namespace zitra::documents
