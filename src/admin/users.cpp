#include "admin/users.h"

#include <QStringList>

#include "admin/refusal.h"
#include "admin/user_flags.h"
#include "db/change_counter.h"
#include "db/transaction.h"
#include "security/password_hash.h"

namespace zitra::admin {

namespace {

QStringList flagColumns() {
    QStringList columns;
    for (const UserFlag& flag : userFlags()) columns << QString::fromLatin1(flag.column);
    return columns;
}

const QString kUserTable = QStringLiteral("user");

QString userSelectColumns() {
    return QStringLiteral("SIRKOD, KODU, ADI, YETKI, ") + flagColumns().join(QStringLiteral(", ")) +
           QStringLiteral(", ") + QString::fromLatin1(db::kChangeCounterColumn);
}

QVariantMap keyOf(const QString& company, const QString& code) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("KODU"), code}};
}

User userFromRow(const QVariantMap& row) {
    User user;
    user.company = row.value(QStringLiteral("SIRKOD")).toString();
    user.code = row.value(QStringLiteral("KODU")).toString();
    user.name = row.value(QStringLiteral("ADI")).toString();
    user.role = row.value(QStringLiteral("YETKI")).toString();
    for (const QString& column : flagColumns()) user.flags.insert(column, row.value(column).toString());
    user.stored = true;
    user.counter = row.value(QString::fromLatin1(db::kChangeCounterColumn));
    return user;
}

const QString kPasswordRequired =
    QStringLiteral("Yönetici (\"A\" yetkili) kullanıcının şifresi boş bırakılamaz !");
const QString kLastAdministratorDelete =
    QStringLiteral("Veritabanındaki son yönetici (\"A\" yetkili kullanıcı) silinemez !");
const QString kLastAdministratorDemote =
    QStringLiteral("Veritabanındaki son yönetici (\"A\" yetkili kullanıcı) başka bir yetkiye alınamaz !");

// Inside the caller's transaction, with every administrator's row locked so that two windows taking away
// two different administrators at once cannot both succeed: refuses when (company, code) is the only user of
// role "A" left. Without an administrator the next start would offer the unguarded first start to anyone.
void keepAnAdministrator(db::Database& db, const QString& company, const QString& code,
                         const QString& refusal) {
    int administrators = 0;
    bool isOne = false;
    auto rows = db.exec(QStringLiteral("SELECT SIRKOD = ? AND KODU = ? FROM user WHERE YETKI = ? FOR UPDATE"),
                        {company, code, kAdministratorRole});
    while (rows.next()) {
        ++administrators;
        isOne = isOne || rows.value(0).toBool();
    }
    if (isOne && administrators == 1)
        throw Refusal(refusal);
}

// The stored password hash of the user, locked for the caller's transaction; empty when there is none.
QString lockedPassword(db::Database& db, const QString& company, const QString& code) {
    return db
        .scalar(QStringLiteral("SELECT SIFRE FROM user WHERE SIRKOD = ? AND KODU = ? FOR UPDATE"),
                {company, code})
        .toString();
}

}  // namespace

User newUser(const QString& company, const QString& code) {
    User user;
    user.company = company;
    user.code = code;
    int index = 0;
    for (const UserFlag& flag : userFlags())
        user.flags.insert(QString::fromLatin1(flag.column),
                          index++ < kMainButtonFlagCount ? kYes : QString());
    return user;
}

std::optional<User> findUser(db::Database& db, const QString& company, const QString& code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM user WHERE SIRKOD = ? AND KODU = ?").arg(userSelectColumns()),
                {company, code});
    if (rows.empty())
        return std::nullopt;
    return userFromRow(rows.front());
}

std::vector<User> listUsers(db::Database& db, const std::optional<QString>& company) {
    const auto rows =
        company
            ? db.rows(QStringLiteral("SELECT %1 FROM user WHERE SIRKOD = ? ORDER BY SIRKOD, KODU")
                          .arg(userSelectColumns()),
                      {*company})
            : db.rows(QStringLiteral("SELECT %1 FROM user ORDER BY SIRKOD, KODU").arg(userSelectColumns()));
    std::vector<User> users;
    for (const QVariantMap& row : rows) users.push_back(userFromRow(row));
    return users;
}

void saveUser(db::Database& db, User& user, const QString& newPassword, qlonglong mark) {
    const QStringList flags = flagColumns();
    QStringList columns = {QStringLiteral("ADI"), QStringLiteral("YETKI")};
    QVariantList values = {user.name, user.role};
    for (const QString& column : flags) {
        columns << column;
        values << user.flags.value(column);
    }
    if (!newPassword.isEmpty()) {
        columns << QStringLiteral("SIFRE");
        values << security::hashPassword(newPassword);
    }
    columns << QString::fromLatin1(db::kChangeCounterColumn);
    values << mark;
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // Changed by another window since this one read it, or deleted: nothing of this copy is written.
        if (user.stored &&
            !db::lockUnchangedRow(db, kUserTable, keyOf(user.company, user.code), user.counter))
            throw db::StaleWindow();
        if (user.role == kAdministratorRole && newPassword.isEmpty() &&
            (!user.stored || lockedPassword(db, user.company, user.code).isEmpty()))
            throw Refusal(kPasswordRequired);
        if (user.stored && user.role != kAdministratorRole)
            keepAnAdministrator(db, user.company, user.code, kLastAdministratorDemote);
        QStringList written = columns;
        QVariantList writtenValues = values;
        if (user.stored) {
            writtenValues << user.company << user.code;
            db.exec(QStringLiteral("UPDATE user SET %1 = ? WHERE SIRKOD = ? AND KODU = ?")
                        .arg(written.join(QStringLiteral(" = ?, "))),
                    writtenValues);
        } else {
            if (newPassword.isEmpty()) {
                written << QStringLiteral("SIFRE");
                writtenValues << QString();
            }
            written << QStringLiteral("SIRKOD") << QStringLiteral("KODU");
            writtenValues << user.company << user.code;
            db.exec(QStringLiteral("INSERT INTO user (%1) VALUES (?%2)")
                        .arg(written.join(QStringLiteral(", ")),
                             QStringLiteral(", ?").repeated(written.size() - 1)),
                    writtenValues);
        }
        transaction.commit();
    });
    user.stored = true;
    user.counter = mark;
}

db::RowPlace userPlace(const QString& company, const QString& code) {
    return {kUserTable, keyOf(company, code), {QStringLiteral("SIRKOD"), QStringLiteral("KODU")}};
}

void deleteUser(db::Database& db, const User& user) {
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        keepAnAdministrator(db, user.company, user.code, kLastAdministratorDelete);
        db::deleteUnchangedRow(db, kUserTable, keyOf(user.company, user.code), user.counter);
        transaction.commit();
    });
}

void setPassword(db::Database& db, const QString& company, const QString& code, const QString& newPassword) {
    const QString stored = newPassword.isEmpty() ? QString() : security::hashPassword(newPassword);
    // Only the password column: the user window's copy of the row holds no password, so it is not made stale.
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE SIRKOD = ? AND KODU = ? FOR UPDATE"),
                      {company, code})
                .toInt() != 1)
            throw db::DbError(QStringLiteral("Dikkat..! Kullanıcı Kaydı Bulunamadı"));
        if (newPassword.isEmpty() &&
            db.scalar(QStringLiteral("SELECT YETKI FROM user WHERE SIRKOD = ? AND KODU = ?"), {company, code})
                    .toString() == kAdministratorRole)
            throw Refusal(kPasswordRequired);
        db.exec(QStringLiteral("UPDATE user SET SIFRE = ? WHERE SIRKOD = ? AND KODU = ?"),
                {stored, company, code});
        transaction.commit();
    });
}

bool passwordMatches(db::Database& db, const QString& company, const QString& code, const QString& typed) {
    const auto rows =
        db.rows(QStringLiteral("SELECT SIFRE FROM user WHERE SIRKOD = ? AND KODU = ?"), {company, code});
    if (rows.empty())
        return false;
    return security::verifyPassword(rows.front().value(QStringLiteral("SIFRE")).toString(), typed);
}

}  // namespace zitra::admin
