/*
 * Writes a password into a temporary [client] option file and gives the argument that points a
 * client tool at it; the object must outlive the tool's reading of the file.
 */
#include "db/client_option_file.h"

#include <QDir>

#include "db/db_error.h"

namespace zitra::db {

// For example, a"b\c becomes "a\"b\\c".
QString optionFileValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

ClientOptionFile::ClientOptionFile(const QString& password)
    : file_(std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/zitra-client-XXXXXX.cnf"))) {
    // A line break would end the password's line, and the rest would be read as a line of its own.
    if (password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r')))
        throw DbError(QStringLiteral("Veritabanı şifresi satır sonu içeremez"));
    // QTemporaryFile creates the file owner-only; the permissions are set again before the secret lands.
    if (!file_->open() || !file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DbError(QStringLiteral("Geçici ayar dosyası oluşturulamadı"));
    const QByteArray text = "[client]\npassword=" + optionFileValue(password).toUtf8() + "\n";
    // Flushed because the tool opens the file by name while this object still holds it open.
    if (file_->write(text) != text.size() || !file_->flush())
        throw DbError(QStringLiteral("Geçici ayar dosyası yazılamadı"));
}

QString ClientOptionFile::argument() const {
    return QStringLiteral("--defaults-file=") + file_->fileName();
}

}  // namespace zitra::db
