#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "admin/rights_tree.h"
#include "db/database.h"
#include "testing/test_database.h"

namespace zitra::admin::fixtures {

// A small rights template: two menus, a separator, a hidden group whose sub-items are not written, and a
// group two levels down. Its tree, in node order: Zitra, Dosya1, Cari1, Stok1, Rapor1, Satis2, Alis2, AlisA,
// AlisB.
inline std::vector<RightsRow> smallTemplate() {
    struct R {
        int order;
        const char* name;
        const char* caption;
        int count;
        int visible;
    };
    const R rows[] = {
        {0, "Zitra", "Zitra", 2, 1},
        {1, "Dosya1", "&Dosya", 3, 1},
        {2, "Cari1", "&Cari Kart", 0, 1},
        {3, "N1", "-", 0, 0},
        {4, "Stok1", "Stok &Kart", 0, 1},
        {5, "Rapor1", "&Raporlar", 3, 1},
        {6, "Satis2", "Satış Raporu", 0, 1},
        {7, "Gizli1", "Gizli", 2, 0},
        {8, "Alis2", "Alış &Raporu", 2, 1},
        {9, "AlisA", "A", 0, 1},
        {10, "AlisB", "B", 0, 1},
    };
    std::vector<RightsRow> result;
    for (const R& r : rows) {
        RightsRow row;
        row.order = r.order;
        row.menuName = QString::fromUtf8(r.name);
        row.caption = QString::fromUtf8(r.caption);
        row.count = r.count;
        row.visible = r.visible;
        row.state = r.visible == 1 ? kGranted : kNotGranted;
        result.push_back(row);
    }
    return result;
}

inline const QStringList& smallTreeNames() {
    static const QStringList names = {
        QStringLiteral("Zitra"), QStringLiteral("Dosya1"), QStringLiteral("Cari1"),
        QStringLiteral("Stok1"), QStringLiteral("Rapor1"), QStringLiteral("Satis2"),
        QStringLiteral("Alis2"), QStringLiteral("AlisA"),  QStringLiteral("AlisB")};
    return names;
}

// Replaces the template of the test database by the small one.
inline void writeSmallTemplate(db::Database& db) {
    db.execStatic(QStringLiteral("DELETE FROM yetkalip"));
    for (const RightsRow& row : smallTemplate())
        db.exec(QStringLiteral(
                    "INSERT INTO yetkalip (SIRA, MENUADI, SAYISI, VIS, CAPTION) VALUES (?, ?, ?, ?, ?)"),
                {row.order, row.menuName, row.count, row.visible, row.caption});
}

// Companies, users and rights back to the seed: company 001 and its administrator.
inline void resetToSeed() {
    db::Database& db = zitra::testing::testDatabase();
    db.exec(QStringLiteral("DELETE FROM sirket WHERE SIRKOD <> ?"),
            {QString::fromUtf8(zitra::testing::kCompany)});
    db.exec(QStringLiteral("DELETE FROM user WHERE NOT (SIRKOD = ? AND KODU = ?)"),
            {QString::fromUtf8(zitra::testing::kCompany), QString::fromUtf8(zitra::testing::kAdminCode)});
    db.execStatic(QStringLiteral("DELETE FROM yet"));
}

inline int nodeIndex(const RightsTree& tree, const QString& menuName) {
    for (std::size_t i = 0; i < tree.nodes().size(); ++i)
        if (tree.nodes()[i].menuName == menuName)
            return static_cast<int>(i);
    return -1;
}

}  // namespace zitra::admin::fixtures
