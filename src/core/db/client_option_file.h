#pragma once

#include <QString>
#include <QTemporaryFile>
#include <memory>

namespace zitra::db {

// The password of the database client tools, kept out of their command line (where every user of the machine
// could read it): an option file of the run's own, readable by its owner only and removed when this object
// goes. Passed first as --defaults-file, so the tools read it instead of any other option file.
class ClientOptionFile {
  public:
    explicit ClientOptionFile(const QString& password);
    ClientOptionFile(const ClientOptionFile&) = delete;
    ClientOptionFile& operator=(const ClientOptionFile&) = delete;

    QString argument() const;

  private:
    std::unique_ptr<QTemporaryFile> file_;
};

// A value as an option file reads it back: quoted, with backslash and quote escaped.
QString optionFileValue(const QString& value);

}  // namespace zitra::db
