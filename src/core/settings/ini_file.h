#pragma once

#include <QString>
#include <QStringList>

namespace zitra::settings {

// A plain INI file read and written line by line, so that keys and sections this program does not know
// survive a rewrite untouched. Section and key names compare without regard to case, as on the desktops the
// files come from; values are taken verbatim after the first '='.
class IniFile {
  public:
    // A missing file reads as empty; an unreadable one throws std::runtime_error.
    static IniFile load(const QString& path);
    static IniFile fromText(const QString& text);

    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool contains(const QString& section, const QString& key) const;
    // The section names in the order the file holds them.
    QStringList sections() const;
    void setValue(const QString& section, const QString& key, const QString& value);

    // Written through a temporary file that is owner-readable only before any byte of it lands.
    void save(const QString& path) const;

    const QStringList& lines() const { return lines_; }

  private:
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;

    QStringList lines_;
};

}  // namespace zitra::settings
