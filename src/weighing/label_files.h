#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "weighing/label_sheet.h"

// The label screen's files beside the program: the layout of each label kind, the settings file that names
// the current item list, and the item lists. Only a file's name is ever used: every file is in the program
// folder.
namespace zitra::weighing {

inline const QString kLabelSettingsFile = QStringLiteral("Zitra.KLT");
inline const QString kDefaultLabelList = QStringLiteral("Zitra.BKD");

// BA.KLT, ET.KLT, T.KLT.
QString layoutFileOf(LabelKind kind);

// The layout in the file; a missing file or key gives empty values.
LabelLayout readLabelLayout(const QString& fileName);
// Writes every key of both sections.
void writeLabelLayout(const QString& fileName, const LabelLayout& layout);

// "Dosyalar": the current list's file name and its row count.
struct CurrentLabelList {
    QString fileName;
    int count = 0;
};
// The current list as the settings file names it; an empty name is first set to the default list.
CurrentLabelList currentLabelList();
void setCurrentLabelList(const QString& fileName, std::optional<int> count);

// Whether the named file is in the program folder.
bool labelFileInProgramFolder(const QString& fileName);
// The first `count` rows of the list file; rows the file has no key of are skipped. `priceTwice`: the second
// price is the first one again (lists keep no second price).
std::vector<LabelItem> readLabelList(const QString& fileName, int count, bool priceTwice);
// The row count the list file itself holds ("Liste Aç").
int labelListOwnCount(const QString& fileName);
// Writes the rows (codes to company information) into the list file, with its own row count when asked.
void writeLabelList(const QString& fileName, const std::vector<LabelItem>& items, bool withOwnCount);

}  // namespace zitra::weighing
