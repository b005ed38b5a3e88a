/*
 * Reads and writes one user's menu rights in one company: rows of yet, with yetkalip as the
 * template of menu items. loadRights() seeds a user who has no rows, then lays his rows over the
 * template; the counters read with them come back in the tree given to saveRights(). That one
 * locks the stored rows, compares their counters with the tree's and only then writes, stamping
 * each written row with the caller's mark. A tree must be saved for the same company and user it
 * was loaded for.
 */
#include "admin/rights_store.h"

#include <QHash>
#include <QSet>

#include "db/change_counter.h"
#include "db/row_probe.h"
#include "db/transaction.h"

namespace zitra::admin {

namespace {

// Serves both the template query and the user query. A column that was not selected gives an
// invalid QVariant, which turns into 0 or an empty string; without SURUM the counter stays unset,
// as it does for template rows.
RightsRow rightsFromRow(const QVariantMap& row) {
    RightsRow result;
    result.order = row.value(QStringLiteral("SIRA")).toInt();
    result.menuName = row.value(QStringLiteral("MENUADI")).toString();
    result.caption = row.value(QStringLiteral("CAPTION")).toString();
    result.count = row.value(QStringLiteral("SAYISI")).toInt();
    result.visible = row.value(QStringLiteral("VIS")).toInt();
    result.state = row.value(QStringLiteral("DURUM")).toInt();
    for (int i = 0; i < kPermissionCount; ++i)
        result.letters[i] = row.value(permissionColumns()[i]).toString();
    if (const QVariant counter = row.value(QStringLiteral("SURUM")); counter.isValid())
        result.counter = counter.toLongLong();
    return result;
}

// Items with VIS 1 start out granted, those with another value not granted. The caller holds the
// transaction, so a failure halfway commits no partial set.
void seedFromTemplate(db::Database& db, const QString& company, int userNumber) {
    for (const RightsRow& row : templateRows(db))
        db.exec(
            QStringLiteral("INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, CAPTION, VIS, SIRA, SAYISI, DURUM) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {company, userNumber, row.menuName, row.caption, row.visible, row.order, row.count,
             row.visible == 1 ? kGranted : kNotGranted});
}

// Every template item in the template's order, with the user's state and letters where he has a row; an item
// added to the menu after his rows were written shows as not granted until a save writes its row.
std::vector<RightsRow> everyTemplateItem(const std::vector<RightsRow>& templateItems,
                                         const std::vector<RightsRow>& userRows) {
    // An empty template would otherwise hide every row the user has.
    if (templateItems.empty())
        return userRows;
    // The pointers lead into userRows, which outlives the map. The user's rows arrive ordered by
    // SIRA, so of two with the same name the first in that order counts.
    QHash<QString, const RightsRow*> byName;
    for (const RightsRow& row : userRows) {
        if (!byName.contains(row.menuName))
            byName.insert(row.menuName, &row);
    }
    std::vector<RightsRow> rows;
    // With template items A and B and user rows A and C, the result is A with the user's state,
    // then B not granted and without a counter; C is left out.
    for (const RightsRow& item : templateItems) {
        RightsRow row = item;
        row.state = kNotGranted;
        if (const RightsRow* own = byName.value(item.menuName, nullptr)) {
            row.state = own->state;
            row.letters = own->letters;
            row.counter = own->counter;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<RightsRow> templateRows(db::Database& db) {
    std::vector<RightsRow> rows;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT SIRA, MENUADI, CAPTION, SAYISI, VIS FROM yetkalip ORDER BY SIRA")))
        rows.push_back(rightsFromRow(row));
    return rows;
}

std::vector<RightsRow> userRightsRows(db::Database& db, const QString& company, int userNumber) {
    std::vector<RightsRow> rows;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT SIRA, MENUADI, CAPTION, SAYISI, VIS, DURUM, YAZDIRMA, SILME, DUZENLEME, "
                            "IPTAL, SURUM FROM yet WHERE KULLANICI = ? AND SIRKOD = ? ORDER BY SIRA"),
             {userNumber, company}))
        rows.push_back(rightsFromRow(row));
    return rows;
}

std::vector<RightsRow> loadRights(db::Database& db, const QString& company, int userNumber) {
    std::vector<RightsRow> rows = userRightsRows(db, company, userNumber);
    if (rows.empty()) {
        db::Transaction transaction(db);
        // Another window may have seeded the same user a moment ago.
        if (!db::anyRow(db, QStringLiteral("yet WHERE KULLANICI = ? AND SIRKOD = ?"), {userNumber, company},
                        true))
            seedFromTemplate(db, company, userNumber);
        transaction.commit();
        // Read again rather than built from the template, so the rows carry what is stored,
        // whichever window seeded them. With an empty template there is still nothing to return.
        rows = userRightsRows(db, company, userNumber);
        if (rows.empty())
            return rows;
    }
    return everyTemplateItem(templateRows(db), rows);
}

SaveRightsResult saveRights(db::Database& db, const QString& company, int userNumber, const RightsTree& tree,
                            qlonglong mark) {
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // Filled inside the lambda, so each run starts from a fresh read. FOR UPDATE keeps the
        // rows locked until the transaction ends, so the counters compared below cannot change
        // before the writes.
        QHash<QString, qlonglong> existing;
        for (const QVariantMap& row :
             db.rows(QStringLiteral(
                         "SELECT MENUADI, SURUM FROM yet WHERE KULLANICI = ? AND SIRKOD = ? FOR UPDATE"),
                     {userNumber, company}))
            existing.insert(row.value(QStringLiteral("MENUADI")).toString(),
                            row.value(QStringLiteral("SURUM")).toLongLong());
        if (existing.isEmpty())
            return SaveRightsResult::NoRights;
        // Every row is looked at before any is written: a row another rights window saved since this tree was
        // read would lose that window's grants. A row gone since is written again from the template.
        for (const RightsTree::Node& node : tree.nodes()) {
            // If the tree was read with counter 7, a stored 7 passes and a stored 8 throws. A
            // stored row whose node has no counter throws too, for instance one that another
            // window inserted after the tree was read.
            const auto stored = existing.constFind(node.menuName);
            if (stored != existing.constEnd() && (!node.counter || *stored != *node.counter))
                throw db::StaleWindow();
        }
        for (const RightsTree::Node& node : tree.nodes()) {
            // Values are bound by position, so a node's permissions must come in the order
            // YAZDIRMA, SILME, DUZENLEME, IPTAL that both statements use.
            QVariantList letters;
            for (int state : node.permissions) letters << permissionLetter(state);
            if (existing.contains(node.menuName)) {
                db.exec(
                    QStringLiteral("UPDATE yet SET YAZDIRMA = ?, SILME = ?, DUZENLEME = ?, IPTAL = ?, "
                                   "DURUM = ?, SURUM = ? WHERE SIRKOD = ? AND KULLANICI = ? AND MENUADI = ?"),
                    letters + QVariantList{node.state, mark, company, userNumber, node.menuName});
                continue;
            }
            const auto templateRow = db.rows(QStringLiteral("SELECT SIRA, CAPTION, VIS, SAYISI FROM yetkalip "
                                                            "WHERE MENUADI = ? ORDER BY SIRA LIMIT 1"),
                                             {node.menuName});
            // Leaves without reaching commit(), so rows already written for earlier nodes are not
            // committed.
            if (templateRow.empty())
                return SaveRightsResult::Unmatched;
            const QVariantMap& t = templateRow.front();
            // The template's position keeps the row in its place when the user's rows are read back in order.
            db.exec(QStringLiteral("INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, CAPTION, VIS, SAYISI, SIRA, "
                                   "DURUM, YAZDIRMA, SILME, DUZENLEME, IPTAL, SURUM) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{company, userNumber, node.menuName, t.value(QStringLiteral("CAPTION")),
                                 t.value(QStringLiteral("VIS")), t.value(QStringLiteral("SAYISI")),
                                 t.value(QStringLiteral("SIRA")), node.state} +
                        letters + QVariantList{mark});
            // A second node with the same name then takes the UPDATE branch instead of inserting
            // another row.
            existing.insert(node.menuName, mark);
        }
        transaction.commit();
        return SaveRightsResult::Saved;
    });
}

// The place names the company and user but no menu item, so it stands for the whole set of rows
// that one save stamps with the same mark.
db::RowPlace rightsPlace(const QString& company, int userNumber) {
    return {QStringLiteral("yet"),
            {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("KULLANICI"), userNumber}},
            {QStringLiteral("SIRKOD"), QStringLiteral("KULLANICI")}};
}

QString saveRightsMessage(SaveRightsResult result) {
    switch (result) {
        case SaveRightsResult::Saved:
            return QStringLiteral("Yetkilendirme İşlemi Başarıyla Tamamlandı.");
        case SaveRightsResult::NoRights:
            return QStringLiteral(
                "Belirtilen Kullanıcı İçin Yetki Tanımlanmamış! Lütfen Yetki Tanımlayın ve Sonra Atama "
                "Yapın.");
        case SaveRightsResult::Unmatched:
            return QStringLiteral(
                "Eşleşemeyen Yetkilendirme ! Lütfen Program Satıcınızdan Destek İsteyiniz. Hata Kodu:YET001");
    }
    return {};
}

}  // namespace zitra::admin
