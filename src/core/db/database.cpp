#include "db/database.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace zitra::db {

namespace {

DbError errorFrom(const QSqlError& error, const QString& statement) {
    QString message = error.databaseText().trimmed();
    if (message.isEmpty())
        message = error.text().trimmed();
    if (message.isEmpty())
        message = QStringLiteral("Veritabanı hatası");
    return DbError(message, error.nativeErrorCode(), statement);
}

}  // namespace

Database::Database(const ConnectionSettings& settings, const QString& connectionName)
    : name_(connectionName) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(name_);
        throw DbError(QStringLiteral("MySQL sürücüsü yüklenemedi"));
    }
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setDatabaseName(settings.database);
    db.setConnectOptions(QStringLiteral("CLIENT_INTERACTIVE;CLIENT_ODBC;MYSQL_OPT_CONNECT_TIMEOUT=%1")
                             .arg(settings.connectTimeoutSeconds));
    if (!db.open()) {
        DbError error = errorFrom(db.lastError(), {});
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw error;
    }
    // Strict mode refuses a text longer than its column instead of cutting it silently.
    execStatic(QStringLiteral(
        "SET SESSION sql_mode = 'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
    execStatic(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_turkish_ci"));
}

Database::~Database() {
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) {
            if (transactionDepth_ > 0)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name_);
}

QString Database::databaseName() const {
    return handle().databaseName();
}

QSqlDatabase Database::handle() const {
    return QSqlDatabase::database(name_, false);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params, Results results) {
    QSqlQuery query(handle());
    query.setForwardOnly(results == Results::ForwardOnly);
    if (!query.prepare(sql))
        throw errorFrom(query.lastError(), sql);
    for (const QVariant& value : params) query.addBindValue(value);
    if (!query.exec())
        throw errorFrom(query.lastError(), sql);
    return query;
}

void Database::execStatic(const QString& sql) {
    QSqlQuery query(handle());
    if (!query.exec(sql))
        throw errorFrom(query.lastError(), sql);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery query = exec(sql, params);
    return query.next() ? query.value(0) : QVariant();
}

std::vector<QVariantMap> Database::rows(const QString& sql, const QVariantList& params) {
    QSqlQuery query = exec(sql, params);
    std::vector<QVariantMap> result;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i) row.insert(record.fieldName(i), record.value(i));
        result.push_back(std::move(row));
    }
    return result;
}

int Database::execAffected(const QString& sql, const QVariantList& params) {
    return exec(sql, params).numRowsAffected();
}

void Database::begin() {
    if (transactionDepth_ == 0) {
        QSqlDatabase db = handle();
        if (!db.transaction())
            throw errorFrom(db.lastError(), QStringLiteral("START TRANSACTION"));
        rollbackOnly_ = false;
    }
    ++transactionDepth_;
}

void Database::commit() {
    if (transactionDepth_ == 0)
        throw DbError(QStringLiteral("Açık bir işlem yok"));
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        return;
    }
    QSqlDatabase db = handle();
    if (rollbackOnly_) {
        db.rollback();
        transactionDepth_ = 0;
        throw DbError(QStringLiteral("İşlemin bir adımı başarısız oldu; hiçbir değişiklik kaydedilmedi"));
    }
    if (!db.commit()) {
        DbError error = errorFrom(db.lastError(), QStringLiteral("COMMIT"));
        db.rollback();
        transactionDepth_ = 0;
        throw error;
    }
    transactionDepth_ = 0;
}

void Database::rollback() {
    if (transactionDepth_ == 0)
        return;
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        rollbackOnly_ = true;
        return;
    }
    handle().rollback();
    transactionDepth_ = 0;
    rollbackOnly_ = false;
}

QString quoteIdentifier(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + escaped + QLatin1Char('`');
}

bool isPlainIdentifier(const QString& identifier) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(identifier).hasMatch();
}

}  // namespace zitra::db
