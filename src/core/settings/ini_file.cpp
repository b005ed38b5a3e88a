/*
 * Keeps an INI text as a list of lines and answers lookups by scanning it, with no parsed index
 * beside it. A read finds the section's line first, then the key between it and the next section
 * line. setValue takes the same path and touches only the lines it needs, so comments and order
 * stay. Changes live in memory until save writes the lines out.
 */
#include "settings/ini_file.h"

#include <QFile>
#include <stdexcept>

#include "files/whole_file.h"

namespace zitra::settings {

namespace {

// Both brackets are needed: " [ server ] " gives "server", while "[server] ; x" is an ordinary
// line.
bool isSectionLine(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isCommentOrBlank(const QString& line) {
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

QString keyOf(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

}  // namespace

IniFile IniFile::load(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Ayar dosyası okunamadı: " + path).toStdString());
    return fromText(QString::fromUtf8(file.readAll()));
}

IniFile IniFile::fromText(const QString& text) {
    IniFile ini;
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ini.lines_ = normalised.split(QLatin1Char('\n'));
    // A final newline leaves an empty last element after the split. Dropping it keeps the file
    // from gaining a blank line on every load and save, as save adds a newline itself.
    if (!ini.lines_.isEmpty() && ini.lines_.last().isEmpty())
        ini.lines_.removeLast();
    return ini;
}

int IniFile::findSection(const QString& section) const {
    for (int i = 0; i < lines_.size(); ++i) {
        QString name;
        if (isSectionLine(lines_[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString& key) const {
    for (int i = sectionLine + 1; i < lines_.size() && !isSectionLine(lines_[i]); ++i) {
        if (isCommentOrBlank(lines_[i]))
            continue;
        if (keyOf(lines_[i]).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const int s = findSection(section);
    if (s < 0)
        return fallback;
    const int k = findKey(s, key);
    if (k < 0)
        return fallback;
    const QString& line = lines_[k];
    // Spaces are kept too: "serverport= 3308" gives " 3308", so a caller trims where it matters.
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

bool IniFile::contains(const QString& section, const QString& key) const {
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const QString& line : lines_) {
        QString name;
        if (isSectionLine(line, &name))
            names << name;
    }
    return names;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // A line break inside a value would be read back as a separate line, possibly as a key or
    // section; "a\r\nb" is stored as "a b".
    QString clean = value;
    clean.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = key + QLatin1Char('=') + clean;
    int s = findSection(section);
    if (s < 0) {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
            lines_ << QString();
        lines_ << QLatin1Char('[') + section + QLatin1Char(']') << line;
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        lines_[k] = keyOf(lines_[k]) + QLatin1Char('=') + clean;
        return;
    }
    // The new key goes to the end of its section but above the blank lines that part it from the
    // next. With "[a]", "x=1", "", "[b]" the first loop stops at 3, the second steps back to 2,
    // and the key lands right after "x=1".
    int insertAt = s + 1;
    while (insertAt < lines_.size() && !isSectionLine(lines_[insertAt])) ++insertAt;
    while (insertAt > s + 1 && lines_[insertAt - 1].trimmed().isEmpty()) --insertAt;
    lines_.insert(insertAt, line);
}

void IniFile::save(const QString& path) const {
    // The exception leaves before the permissions are touched, so they are set only on a file that
    // was replaced.
    if (const auto error = files::replaceFileWhole(
            path, (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), true))
        throw std::runtime_error(error->toStdString());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace zitra::settings
