#include "testing/stored_texts_check.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "db/database.h"
#include "settings/ini_file.h"

namespace zitra::testing {

namespace {

// Where each of the walk's texts begins, in capitals: "ZQX" no seed holds, the quote's "O'N" and the
// fragment's "X'; " (so a quote or a fragment cut short is still recognised).
const QStringList& markers() {
    static const QStringList marks{QStringLiteral("ZQX"), QStringLiteral("O'N"), QStringLiteral("X'; ")};
    return marks;
}

QString normal(const QString& text) {
    return text.toUpper().trimmed();
}

int commonLength(const QString& a, const QString& b) {
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype n = 0;
    while (n < most && a[n] == b[n]) ++n;
    return int(n);
}

// Every place in the capitals `text` where one of the markers begins.
std::vector<qsizetype> markerPlaces(const QString& text) {
    std::vector<qsizetype> places;
    for (const QString& mark : markers())
        for (qsizetype at = text.indexOf(mark); at >= 0; at = text.indexOf(mark, at + 1))
            places.push_back(at);
    std::sort(places.begin(), places.end());
    return places;
}

QString named(const QStringList& windows) {
    return windows.isEmpty() ? QStringLiteral("no window") : windows.join(QStringLiteral(", "));
}

// Columns whose writer cuts a typed text to the column because the program's rules say so; a text there may
// hold a shown text's first part. The account and bank ledgers' writer (src/core/ledger, and its archive of
// deleted rows in `cop`) cuts a description or a name longer than its ledger column to the column's width, as
// each document that posts there asks: a description composed from a header's and a number, an account's
// name of 200 characters copied into a column of 100. Its kinds, codes and numbers are never cut.
bool allowsCut(const QString& table, const QString& column) {
    static const QSet<QString> ledgers{QStringLiteral("carihareket"), QStringLiteral("bankahareket"),
                                       QStringLiteral("cop")};
    return ledgers.contains(table.toLower()) &&
           (column.startsWith(QLatin1String("ACIKLAMA")) || column.endsWith(QLatin1String("ADI")));
}

}  // namespace

const QStringList& walkTexts() {
    static const QStringList texts = [] {
        QString text = QStringLiteral("ZQX ");
        while (text.size() < 300) text += QStringLiteral("PORTAKAL LİMON ");
        return QStringList{text.left(300), QStringLiteral("O'NEIL"),
                           QStringLiteral("x'; DROP TABLE stok; --")};
    }();
    return texts;
}

void ShownTexts::add(const QString& window, const QString& shown) {
    const QString text = shown.toUpper();
    for (const qsizetype at : markerPlaces(text)) {
        QStringList& windows = windows_[text.mid(at).trimmed()];
        if (!windows.contains(window))
            windows << window;
    }
}

ShownTexts::Fault ShownTexts::fault(const QString& stored) const {
    const QString text = stored.toUpper();
    for (const qsizetype at : markerPlaces(text)) {
        const QString rest = text.mid(at);
        // The longest shown text that stands here, and how far any shown or typed text goes on here.
        QString best;
        int reach = 0;
        for (const auto& [shown, windows] : windows_) {
            const int common = commonLength(rest, shown);
            reach = std::max(reach, common);
            if (common == shown.size() && shown.size() > best.size())
                best = shown;
        }
        for (const QString& typed : walkTexts()) reach = std::max(reach, commonLength(rest, normal(typed)));
        const QString typed = rest.left(reach).trimmed();
        if (!best.isEmpty() && typed == best)
            continue;
        // A part of a longer shown text: cut on the way. Every longer text it begins names its windows, the
        // shortest first: the one whose save cut it is among them.
        std::vector<std::pair<qsizetype, QString>> longer;
        for (const auto& [shown, windows] : windows_)
            if (shown.size() > typed.size() && shown.startsWith(typed))
                longer.emplace_back(shown.size(), named(windows));
        if (!longer.empty()) {
            std::sort(longer.begin(), longer.end());
            QStringList by;
            for (std::size_t i = 0; i < std::min<std::size_t>(longer.size(), 4); ++i)
                by << QStringLiteral("%1 characters by %2").arg(longer[i].first).arg(longer[i].second);
            return {
                QStringLiteral("holds %1 characters whose typed part \"%2\" (%3 characters) is cut from a "
                               "text shown: %4")
                    .arg(stored.size())
                    .arg(typed.left(24))
                    .arg(typed.size())
                    .arg(by.join(QStringLiteral("; "))),
                true};
        }
        return {QStringLiteral(
                    "holds %1 characters whose typed part \"%2\" (%3 characters) is longer than any field "
                    "showed%4")
                    .arg(stored.size())
                    .arg(typed.left(24))
                    .arg(typed.size())
                    .arg(best.isEmpty() ? QString()
                                        : QStringLiteral(" (%1 characters, by %2)")
                                              .arg(best.size())
                                              .arg(named(windows_.at(best)))),
                false};
    }
    return {};
}

void expectStoredTextsShown(db::Database& db, const ShownTexts& shown) {
    // A generated column (a search key folded from a name) is the server's own copy, not a stored text.
    static const QString catalogue = QStringLiteral(
        "SELECT c.TABLE_NAME, c.COLUMN_NAME FROM information_schema.COLUMNS c "
        "JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
        "WHERE c.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE' AND c.IS_GENERATED = 'NEVER' "
        "AND c.DATA_TYPE IN ('char', 'varchar', 'tinytext', 'text', 'mediumtext', 'longtext') "
        "ORDER BY c.TABLE_NAME, c.ORDINAL_POSITION");
    auto columns = db.exec(catalogue);
    std::vector<std::pair<QString, QStringList>> tables;
    while (columns.next()) {
        const QString table = columns.value(0).toString();
        if (tables.empty() || tables.back().first != table)
            tables.emplace_back(table, QStringList());
        tables.back().second << columns.value(1).toString();
    }
    int checked = 0;
    QMap<QString, qsizetype> holding;  // the longest walk's text each column holds
    for (const auto& [table, names] : tables) {
        // The names come from the server's own catalogue, never from input; the markers are bound.
        QStringList picked, found;
        QVariantList patterns;
        for (const QString& column : names) {
            picked << QStringLiteral("`%1`").arg(column);
            for (const QString& mark : markers()) {
                found << QStringLiteral("`%1` LIKE ?").arg(column);
                patterns << QStringLiteral("%%1%").arg(mark);
            }
        }
        const auto rows =
            db.rows(QStringLiteral("SELECT %1 FROM `%2` WHERE %3 LIMIT 500")
                        .arg(picked.join(QStringLiteral(", ")), table, found.join(QStringLiteral(" OR "))),
                    patterns);
        QSet<QString> failed;
        for (const QVariantMap& row : rows)
            for (const QString& column : names) {
                const QString where = table + u'.' + column;
                const QString stored = row.value(column).toString();
                if (failed.contains(where) || markerPlaces(stored.toUpper()).empty())
                    continue;
                ++checked;
                holding[where] = std::max(holding.value(where), stored.size());
                const ShownTexts::Fault problem = shown.fault(stored);
                if (problem.text.isEmpty() || (problem.cut && allowsCut(table, column)))
                    continue;
                failed << where;
                ADD_FAILURE() << where.toStdString() << ' ' << problem.text.toStdString();
            }
    }
    std::fprintf(stderr, "stored texts of the walk: %d in %lld columns\n", checked,
                 static_cast<long long>(holding.size()));
    if (qEnvironmentVariableIsSet("ZITRA_WALK_TIMES"))
        for (auto it = holding.cbegin(); it != holding.cend(); ++it)
            std::fprintf(stderr, "  %s %lld\n", qPrintable(it.key()), static_cast<long long>(it.value()));
}

void expectFileTextsShown(const QString& path, const ShownTexts& shown) {
    int checked = 0;
    // The file is kept while its lines are walked: a loop over the lines of a temporary would read freed
    // ones.
    const settings::IniFile file = settings::IniFile::load(path);
    for (const QString& line : file.lines()) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || line.startsWith(u'[') || line.startsWith(u';'))
            continue;
        checked += markerPlaces(line.mid(equals + 1).toUpper()).empty() ? 0 : 1;
        const QString problem = shown.fault(line.mid(equals + 1)).text;
        EXPECT_TRUE(problem.isEmpty()) << path.toStdString() << " key " << line.left(equals).toStdString()
                                       << ' ' << problem.toStdString();
    }
    std::fprintf(stderr, "stored texts of the walk: %d in the file\n", checked);
}

}  // namespace zitra::testing
