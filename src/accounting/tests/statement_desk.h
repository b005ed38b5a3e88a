#pragma once

// What the statement tests share: group rows, a listing's period and the lines as one text each.
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <vector>

#include "accounting/statement_table.h"
#include "testing/test_database.h"
#include "text/source_text.h"

namespace zitra::accounting::test {

// A template line; the lines of one call are numbered 1, 2... in SIRAKODU.
struct TemplateLine {
    int mark;
    int section;
    const char* caption;
    const char* heading;  // ANAKODU
    const char* main;     // ALTKODU
    const char* group;    // TALIKODU
    const char* account;  // B_MUH_KODU
    double before = 0;    // GECMIS_1 as the template holds it
};

inline void addTemplateLines(const QString& table, std::initializer_list<TemplateLine> lines) {
    int sequence = 0;
    for (const TemplateLine& l : lines)
        zitra::testing::testDatabase().exec(
            text::s("INSERT INTO `%1` (SIRAKODU, ISARET, AYRAC_KODU, ACIKLAMA, ANAKODU, ALTKODU, TALIKODU, "
                    "B_MUH_KODU, GECMIS_1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table),
            {++sequence, l.mark, l.section, text::s(l.caption), text::s(l.heading), text::s(l.main),
             text::s(l.group), *l.account ? QVariant(text::s(l.account)) : QVariant(), l.before});
}

inline void addGroup(const QString& table, const char* main, const char* group, double storedBefore = 0,
                     double storedNow = 0) {
    zitra::testing::testDatabase().exec(
        text::s("INSERT INTO `%1` (ANAKODU, TALIKODU, ONCEKI_2, CARIDONEM_2) VALUES (?, ?, ?, ?)").arg(table),
        {text::s(main), text::s(group), storedBefore, storedNow});
}

// Months `start` to `end` of 2026, compared with 2026.
inline StatementPeriod statementPeriod(const QString& company, int start, int end) {
    StatementPeriod p;
    p.company = company;
    p.year = 2026;
    p.startMonth = start;
    p.endMonth = end;
    p.comparisonYear = 2026;
    return p;
}

// Each line as "caption|G1|G2|G3|C1|C2|C3|mark", an empty column blank.
inline QStringList shownStatement(const std::vector<QVariantMap>& lines) {
    QStringList rows;
    for (const QVariantMap& l : lines) {
        QStringList cells{l.value(text::s("ACIKLAMA")).toString()};
        for (const char* c : {"GECMIS_1", "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"})
            cells << (l.value(text::s(c)).isNull() ? QString()
                                                   : QString::number(l.value(text::s(c)).toDouble()));
        cells << QString::number(l.value(text::s("ISARET")).toInt());
        rows << cells.join(text::s("|"));
    }
    return rows;
}

}  // namespace zitra::accounting::test
