#include "document_save_bench.h"

#include <QVariantMap>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "db/database.h"
#include "db/values_table.h"
#include "documents/family/slip_save.h"
#include "support/bare_sql.h"
#include "support/bench_context.h"
#include "support/document_save_step.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

using documents::DocRow;
using documents::DocumentEditor;

// The next floor document's number, shared by every floor of the program: counting down from far above the
// stored documents, while a save takes the number after the highest, so the two never meet.
double nextFloorNumber() {
    static double number = 9000000;
    return number--;
}

void ours(const DocumentSave& save) {
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<DocumentEditor> document;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {save.work, save.size, save.iterations, true},
        [seed = save.seed](benchmark::State&) {
            seed();
            // The seed, or the long saves before, leave the server flushing their pages in haste: the first
            // saves timed after the seed took its lines' insert from 1.3 ms to 7-35 ms, and the floor, timed
            // after them, was spared.
            waitForQuietServer();
        },
        [run] { saveOrThrow(*run->document, run->prompter, "the document"); },
        [run, make = save.make] {
            if (run->document)
                run->document->close();
            run->document = make();
        });
}

// The card totals of the document's side moved by each card's delta and its balance and average set, one
// statement per slice of cards, prepared once per number of cards.
class CardMoves {
  public:
    explicit CardMoves(const documents::DocumentProfile& profile) : profile_(profile) {}
    void run(const std::vector<QVariantList>& deltas) {
        db::forEachSlice(deltas, 3, [this](const std::vector<QVariantList>& slice) {
            QVariantList values;
            for (const QVariantList& row : slice) values << row;
            values << benchCompany();
            statementOf(slice.size()).run(values);
        });
    }

  private:
    PreparedStatement& statementOf(std::size_t cards) {
        auto& statement = statements_[cards];
        if (!statement) {
            std::vector<QVariantList> shape(cards, QVariantList{QString(), 0.0, 0.0});
            const db::ValuesTable table = db::valuesTable({"KODU", "DQ", "DV"}, shape);
            const bool exit = stockSideOf(profile_.stock) == documents::StockSide::Exit;
            const QString quantity = exit ? QStringLiteral("CIKMIK") : QStringLiteral("GIRMIK");
            const QString value =
                exit ? QStringLiteral("CIKISLARINTUTARI") : QStringLiteral("GIRISLERINTUTARI");
            const QString average = exit ? QStringLiteral("ORTSATISFIYATI") : QStringLiteral("ORTALISFIYATI");
            statement = std::make_unique<PreparedStatement>(
                QStringLiteral("UPDATE %1 s JOIN (%2) d ON s.KODU = d.KODU SET s.%3 = ROUND(s.%3 + d.DQ, 4), "
                               "s.%4 = ROUND(s.%4 + d.DV, 4), s.MEVCUT = s.MEVCUT %5 d.DQ, "
                               "s.%6 = IF(s.%3 = 0, 0, s.%4 / s.%3) WHERE s.SIRKOD = ?")
                    .arg(db::quoteIdentifier(profile_.stockCardTable), table.sql, quantity, value,
                         exit ? QStringLiteral("-") : QStringLiteral("+"), average));
        }
        return *statement;
    }

    const documents::DocumentProfile& profile_;
    std::map<std::size_t, std::unique_ptr<PreparedStatement>> statements_;
};

// The rows one table gained from one write, read back by the table's auto-increment column, without it.
class AddedRows {
  public:
    explicit AddedRows(const QString& table) : table_(table) {
        db::Database& db = benchDatabase();
        for (const QVariantMap& column :
             db.rows(QStringLiteral("SELECT COLUMN_NAME, EXTRA FROM information_schema.COLUMNS WHERE "
                                    "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                     {table})) {
            const QString extra = column.value(QStringLiteral("EXTRA")).toString();
            const QString name = column.value(QStringLiteral("COLUMN_NAME")).toString();
            if (extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
                counter_ = name;
            else if (extra.contains(QLatin1String("GENERATED"), Qt::CaseInsensitive))
                generated_ << name;  // the server works them out
        }
        if (counter_.isEmpty())
            throw std::runtime_error("the floor reads back rows by a counter column: " + table.toStdString() +
                                     " has none");
        last_ = db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                              .arg(db::quoteIdentifier(counter_), db::quoteIdentifier(table_)))
                    .toLongLong();
    }
    // The rows added since this was made, in their order, and their columns.
    std::pair<QStringList, std::vector<QVariantList>> read() const {
        QStringList columns;
        std::vector<QVariantList> rows;
        for (QVariantMap row :
             benchDatabase().rows(QStringLiteral("SELECT * FROM %1 WHERE %2 > ? ORDER BY %2")
                                      .arg(db::quoteIdentifier(table_), db::quoteIdentifier(counter_)),
                                  {last_})) {
            row.remove(counter_);
            for (const QString& column : generated_) row.remove(column);
            if (columns.isEmpty())
                columns = row.keys();
            QVariantList values;
            for (const QString& column : columns) values << row.value(column);
            rows.push_back(values);
        }
        return {columns, rows};
    }

  private:
    QString table_, counter_;
    QStringList generated_;
    qlonglong last_ = 0;
};

// What one save of the document writes beside its header, lines and cards: its ledger rows and its audit
// rows, as a save of a document made as the floor's leaves them. The floor writes those rows (their columns,
// their texts) rather than shorter rows of its own, so that it writes what the save writes.
struct RowsBeside {
    QStringList ledgerColumns, auditColumns;
    std::vector<QVariantList> ledger, audit;
    // The ledger's columns that hold the saved document's number or printed number: the floor's own number
    // goes there.
    std::vector<int> ledgerNumbers;
};

RowsBeside rowsBesideOneSave(const DocumentSave& save) {
    std::unique_ptr<DocumentEditor> document = save.make();
    const QString ledgerTable = document->profile().ledgerTable;
    const AddedRows ledger(ledgerTable), audit(QStringLiteral("log"));
    FailingPrompter prompter;
    saveOrThrow(*document, prompter, "the floor's model document");
    RowsBeside beside;
    std::tie(beside.ledgerColumns, beside.ledger) = ledger.read();
    std::tie(beside.auditColumns, beside.audit) = audit.read();
    const QVariant printed = document->header().value("FATNO");
    for (int c = 0; c < beside.ledgerColumns.size(); ++c) {
        const QString& column = beside.ledgerColumns[c];
        if (column == QLatin1String("FISNO") ||
            (!beside.ledger.empty() && !printed.isNull() && column == QLatin1String("BELGENO") &&
             beside.ledger.front()[c].toString() == printed.toString()))
            beside.ledgerNumbers.push_back(c);
    }
    document->close();
    return beside;
}

void floor(const DocumentSave& save) {
    struct Run {
        std::unique_ptr<DocumentEditor> document;
        std::unique_ptr<RowsInsert> header, lines, ledger, audit;
        std::unique_ptr<CardMoves> cards;
        RowsBeside beside;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {save.work + " floor", save.size, save.iterations, true},
        [run, save](benchmark::State&) {
            save.seed();
            run->beside = rowsBesideOneSave(save);
            run->document = save.make();
            const documents::DocumentProfile& profile = run->document->profile();
            run->header = std::make_unique<RowsInsert>(profile.tables.header,
                                                       run->document->header().layout().columns());
            run->lines = std::make_unique<RowsInsert>(profile.tables.lines,
                                                      run->document->lines().front().layout().columns());
            run->cards = std::make_unique<CardMoves>(profile);
            if (!run->beside.ledger.empty())
                run->ledger = std::make_unique<RowsInsert>(profile.ledgerTable, run->beside.ledgerColumns);
            if (!run->beside.audit.empty())
                run->audit = std::make_unique<RowsInsert>(QStringLiteral("log"), run->beside.auditColumns);
            waitForQuietServer();
        },
        [run, save] {
            QSqlDatabase handle = benchDatabase().handle();
            if (!handle.transaction())
                throw std::runtime_error("the transaction did not start");
            const DocumentEditor& document = *run->document;
            const double number = nextFloorNumber();
            DocRow header = document.header();
            header.set("FISNO", number);
            header.set("FATNO", number);
            QVariantList headerValues;
            for (int c = 0; c < header.layout().size(); ++c) headerValues << header.at(c);
            run->header->run({headerValues});

            std::vector<QVariantList> lines;
            std::map<QString, std::pair<double, double>> moves;
            for (const DocRow& line : document.lines()) {
                QVariantList values;
                for (int c = 0; c < line.layout().size(); ++c) values << line.at(c);
                values[line.layout().indexOf(QStringLiteral("FISNO"))] = number;
                lines.push_back(values);
                auto& move = moves[line.text("MALKODU")];
                move.first += line.num("MIKTAR");
                move.second += line.num("KDVSIZISKDUSTUTAR");
            }
            run->lines->run(lines);
            std::vector<QVariantList> deltas;
            for (const auto& [code, move] : moves) deltas.push_back({code, move.first, move.second});
            if (save.movesCards)
                run->cards->run(deltas);
            if (save.floorMarks)
                save.floorMarks(document, number);
            if (run->ledger) {
                std::vector<QVariantList> ledger = run->beside.ledger;
                for (QVariantList& row : ledger)
                    for (int c : run->beside.ledgerNumbers) row[c] = number;
                run->ledger->run(ledger);
            }
            if (run->audit)
                run->audit->run(run->beside.audit);
            if (!handle.commit())
                throw std::runtime_error("the commit failed");
        });
}

}  // namespace

void addDocumentSave(const DocumentSave& save) {
    ours(save);
    floor(save);
}

}  // namespace zitra::bench
