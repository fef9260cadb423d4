#pragma once

#include <QAbstractListModel>
#include <QIcon>

#include <string>
#include <vector>

namespace desktop {

// One row of a name list: the raw 8-bit name shown, the raw value it stands
// for (a full path, or the name itself), its indent level and its icon.
struct NameListEntry {
    std::string label;
    std::string value;
    int level = 0;
    QIcon icon;
};

// The rows of the directory and file lists. The shown text is made only for
// the rows that are drawn, so a directory of many thousands of entries fills
// quickly.
class NameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // QByteArray: the entry's raw value, for building paths without loss.
    static constexpr int ValueRole = Qt::UserRole;
    // int: the entry's indent level.
    static constexpr int LevelRole = Qt::UserRole + 1;

    explicit NameListModel(QObject* parent = nullptr);

    void setEntries(std::vector<NameListEntry> entries);
    const NameListEntry& entry(int row) const { return entries_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<NameListEntry> entries_;
};

}  // namespace desktop
