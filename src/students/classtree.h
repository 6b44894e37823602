// The class and floor tree (TANIMLAR) as the "Kat-Sınıf Tanımlama" screen and the student card's
// "Kat / Sınıf" pop-up show it. Logic only.
//
//   const students::ClassTree tree = students::ClassTree::load(conn);
//   for (int r : tree.roots())            // top-level nodes, in SIRANO order
//       show(tree.node(r).name, tree.node(r).children);   // children: indexes, in SIRANO order
//   // choosing node i on the card stores tree.node(i).label (TANIMLAR.ACIKLAMA) in KART.GRUBU
//
// A node's parent is the row whose TANIMNO equals the node's KOD. A node is a root when its KOD is
// -1, empty or "0", names no row, or names the node itself (a top-level node's KOD is its own
// TANIMNO). Links that would form a loop are cut, so every row shows exactly once.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace students {

struct ClassNode {
    int siraNo = 0;     // SIRANO, the row id
    QString key;        // TANIMNO, e.g. "5" or "5.6"
    QString name;       // TANIM, the node's own name
    QString label;      // ACIKLAMA, "Kat 1 / Sınıf A": what the card stores in KART.GRUBU
    QString parentKey;  // KOD, the parent's TANIMNO
    int parent = -1;    // index of the parent in nodes(), -1 for a root
    QList<int> children;
};

class ClassTree {
public:
    // Every TANIMLAR row, read on the connection's transaction.
    static ClassTree load(db::Connection &conn);
    // Links rows given in the order they should be listed (parent, children and roots are
    // filled in; what the rows bring in those fields is ignored).
    static ClassTree fromRows(QList<ClassNode> rows);

    const QList<ClassNode> &nodes() const { return m_nodes; }
    const ClassNode &node(int index) const { return m_nodes[index]; }
    const QList<int> &roots() const { return m_roots; }
    int size() const { return static_cast<int>(m_nodes.size()); }
    bool isEmpty() const { return m_nodes.isEmpty(); }
    // Index of the row with that SIRANO, or -1.
    int indexOfSiraNo(int siraNo) const;
    // Every node, parents before their children, as a tree view lists them fully expanded.
    QList<int> displayOrder() const;

private:
    QList<ClassNode> m_nodes;
    QList<int> m_roots;
};

// True when a KOD value links to no parent for a node whose own TANIMNO is `ownKey`.
bool isTopLevelLink(const QString &parentKey, const QString &ownKey);

}  // namespace students
