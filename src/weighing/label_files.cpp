/*
 * Reads and writes the label screen's INI files: the label layouts, the settings file that names
 * the current item list, and the lists themselves. Each access goes through inProgramFolder, which
 * drops any folder from the name it is given. The writers load the file, set their keys and save
 * it under the same name, so a change works on what the file already holds. A list's rows are
 * numbered keys, and the reader must be told how many to look for.
 */
#include "weighing/label_files.h"

#include <QFileInfo>

#include "settings/ini_file.h"
#include "settings/program_folder.h"

namespace zitra::weighing {

namespace {

const QString kFilesSection = QStringLiteral("Dosyalar");
const QString kListSection = QStringLiteral("Genel");
// The order is a contract: readLabelList takes the values by position and writeLabelList lists the
// item's fields in the same order. Row 0 is stored as UrunKodu0, UrunAdi0 and so on.
const QStringList kListKeys{"UrunKodu", "UrunAdi", "Barkodu", "Fiyati", "EtiketSayisi", "FirmaBilgisi"};

QString inProgramFolder(const QString& fileName) {
    return settings::resolveInProgramFolder(QFileInfo(fileName).fileName());
}

settings::IniFile loadIni(const QString& fileName) {
    return settings::IniFile::load(inProgramFolder(fileName));
}

}  // namespace

QString layoutFileOf(LabelKind kind) {
    switch (kind) {
        case LabelKind::Barcode:
            return QStringLiteral("BA.KLT");
        case LabelKind::Shelf:
            return QStringLiteral("ET.KLT");
        case LabelKind::Scale:
            return QStringLiteral("T.KLT");
    }
    return {};
}

LabelLayout readLabelLayout(const QString& fileName) {
    const settings::IniFile file = loadIni(fileName);
    LabelLayout layout;
    for (const QString& key : barcodeLayoutKeys()) layout.insert(key, file.value(kBarcodeSection, key));
    for (const QString& key : pageLayoutKeys()) layout.insert(key, file.value(kPageSection, key));
    return layout;
}

void writeLabelLayout(const QString& fileName, const LabelLayout& layout) {
    settings::IniFile file = loadIni(fileName);
    // A key the layout lacks is written as an empty text, not left at its old value.
    for (const QString& key : barcodeLayoutKeys()) file.setValue(kBarcodeSection, key, layout.value(key));
    for (const QString& key : pageLayoutKeys()) file.setValue(kPageSection, key, layout.value(key));
    file.save(inProgramFolder(fileName));
}

CurrentLabelList currentLabelList() {
    settings::IniFile file = loadIni(kLabelSettingsFile);
    // toInt gives 0 for an empty or non-numeric count, so such a list is read as having no rows.
    CurrentLabelList list{file.value(kFilesSection, QStringLiteral("DefaultList")),
                          file.value(kFilesSection, QStringLiteral("DefaultListCount")).trimmed().toInt()};
    if (list.fileName.isEmpty()) {
        list.fileName = kDefaultLabelList;
        file.setValue(kFilesSection, QStringLiteral("DefaultList"), list.fileName);
        file.save(inProgramFolder(kLabelSettingsFile));
    }
    return list;
}

void setCurrentLabelList(const QString& fileName, std::optional<int> count) {
    settings::IniFile file = loadIni(kLabelSettingsFile);
    file.setValue(kFilesSection, QStringLiteral("DefaultList"), QFileInfo(fileName).fileName());
    if (count)
        file.setValue(kFilesSection, QStringLiteral("DefaultListCount"), QString::number(*count));
    file.save(inProgramFolder(kLabelSettingsFile));
}

bool labelFileInProgramFolder(const QString& fileName) {
    const QString resolved = inProgramFolder(fileName);
    return !resolved.isEmpty() && QFileInfo::exists(resolved);
}

std::vector<LabelItem> readLabelList(const QString& fileName, int count, bool priceTwice) {
    const settings::IniFile file = loadIni(fileName);
    std::vector<LabelItem> items;
    for (int row = 0; row < count; ++row) {
        const QString number = QString::number(row);
        bool stored = false;
        QStringList values;
        for (const QString& key : kListKeys) {
            // A key that is present counts even when its value is empty; a row with none of the
            // six keys is a gap. With count 3 and only rows 0 and 2 in the file, two items come
            // back.
            stored = stored || file.contains(kListSection, key + number);
            values << file.value(kListSection, key + number);
        }
        if (!stored)
            continue;
        items.push_back({values[0], values[1], values[2], values[3], values[4], values[5],
                         priceTwice ? values[3] : QString()});
    }
    return items;
}

int labelListOwnCount(const QString& fileName) {
    return loadIni(fileName).value(kFilesSection, QStringLiteral("DefaultListCount")).trimmed().toInt();
}

void writeLabelList(const QString& fileName, const std::vector<LabelItem>& items, bool withOwnCount) {
    settings::IniFile file = loadIni(fileName);
    // Only rows 0 to size − 1 are set and higher-numbered keys are not removed here, so after a
    // shorter list is saved the row count is what ends the reading.
    for (int row = 0; row < int(items.size()); ++row) {
        const LabelItem& item = items[size_t(row)];
        const QStringList values{item.code, item.name, item.barcode, item.price, item.count, item.company};
        for (int key = 0; key < kListKeys.size(); ++key)
            file.setValue(kListSection, kListKeys[key] + QString::number(row), values[key]);
    }
    if (withOwnCount)
        file.setValue(kFilesSection, QStringLiteral("DefaultListCount"), QString::number(items.size()));
    file.save(inProgramFolder(fileName));
}

}  // namespace zitra::weighing
