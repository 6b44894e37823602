/*
 * Turns the flat TANIMLAR rows into a tree held as indexes into one list. load() reads the rows in
 * SIRANO order, and fromRows() links them in passes: it indexes the keys, finds the parents, cuts
 * loops, and last fills the children and roots. That last pass has to follow the cutting, so that
 * the children agree with the final parent links. Since the links are positions, the list must not
 * be reordered afterwards.
 */
#include "classtree.h"

#include "db/query.h"

#include <QHash>

namespace students {

bool isTopLevelLink(const QString &parentKey, const QString &ownKey)
{
    const QString k = parentKey.trimmed();
    return k.isEmpty() || k == QLatin1String("-1") || k == QLatin1String("0") || k == ownKey.trimmed();
}

ClassTree ClassTree::load(db::Connection &conn)
{
    db::Query q(conn, QStringLiteral("SELECT SIRANO, TANIMNO, TANIM, ACIKLAMA, KOD FROM TANIMLAR ORDER BY SIRANO"));
    q.exec();
    QList<ClassNode> rows;
    while (q.next()) {
        ClassNode n;
        n.siraNo = q.value(0).toInt();
        n.key = q.value(1).toString();
        n.name = q.value(2).toString();
        n.label = q.value(3).toString();
        n.parentKey = q.value(4).toString();
        rows << n;
    }
    return fromRows(std::move(rows));
}

ClassTree ClassTree::fromRows(QList<ClassNode> rows)
{
    ClassTree t;
    t.m_nodes = std::move(rows);
    const int n = t.size();
    QHash<QString, int> byKey;
    for (int i = 0; i < n; ++i) {
        ClassNode &node = t.m_nodes[i];
        node.parent = -1;
        node.children.clear();
        const QString key = node.key.trimmed();
        // With duplicate keys the first row wins, so children attach to the one listed earliest.
        if (!byKey.contains(key))
            byKey.insert(key, i);
    }
    for (int i = 0; i < n; ++i) {
        ClassNode &node = t.m_nodes[i];
        if (isTopLevelLink(node.parentKey, node.key))
            continue;
        const int p = byKey.value(node.parentKey.trimmed(), -1);
        node.parent = p == i ? -1 : p;
    }
    // Cut loops (A under B under A): walk up from each node; the link that closes a loop goes.
    QList<int> state(n, 0);  // 0 unseen, 1 on the current path, 2 done
    for (int i = 0; i < n; ++i) {
        QList<int> path;
        int at = i;
        while (at >= 0 && state[at] == 0) {
            state[at] = 1;
            path << at;
            const int p = t.m_nodes[at].parent;
            // With A at 0 and B at 1 naming each other, the walk goes 0, 1 and meets 0 again: B
            // loses its link and becomes a root, with A under it.
            if (p >= 0 && state[p] == 1) {
                t.m_nodes[at].parent = -1;
                break;
            }
            at = p;
        }
        // Done nodes lead into no loop, so a later walk that reaches one stops there.
        for (int v : std::as_const(path))
            state[v] = 2;
    }
    for (int i = 0; i < n; ++i) {
        const int p = t.m_nodes[i].parent;
        if (p < 0)
            t.m_roots << i;
        else
            t.m_nodes[p].children << i;
    }
    return t;
}

int ClassTree::indexOfSiraNo(int siraNo) const
{
    for (int i = 0; i < size(); ++i)
        if (m_nodes[i].siraNo == siraNo)
            return i;
    return -1;
}

QList<int> ClassTree::displayOrder() const
{
    QList<int> order;
    QList<int> stack;
    // The stack gives back the last entry first, so siblings go on in reverse: roots 0 and 3 are
    // pushed as 3, 0 and come out as 0, 3.
    for (auto it = m_roots.crbegin(); it != m_roots.crend(); ++it)
        stack << *it;
    while (!stack.isEmpty()) {
        const int i = stack.takeLast();
        order << i;
        const QList<int> &c = m_nodes[i].children;
        for (auto it = c.crbegin(); it != c.crend(); ++it)
            stack << *it;
    }
    return order;
}

}  // namespace students
