// CMenu: an ordered list of items, as the window menu uses it.
#include "platform/wnd.h"

CMenu::CMenu() { m_hMenu = reinterpret_cast<HMENU>(this); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text)
{
    if (flags & MF_SEPARATOR)
        m_items.push_back({flags, 0, L""});
    else
        m_items.push_back({flags, id, text ? text : L""});
    return TRUE;
}

const CMenu::Item* CMenu::Find(UINT item, UINT flags) const
{
    if (flags & MF_BYPOSITION)
        return item < m_items.size() ? &m_items[item] : nullptr;
    for (const Item& i : m_items)
        if (!(i.flags & MF_SEPARATOR) && i.id == item)
            return &i;
    return nullptr;
}

CMenu::Item* CMenu::Find(UINT item, UINT flags)
{
    return const_cast<Item*>(static_cast<const CMenu*>(this)->Find(item, flags));
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    Item* i = Find(item, enable & MF_BYPOSITION);
    if (!i)
        return static_cast<UINT>(-1);
    const UINT previous = i->flags & (MF_GRAYED | MF_DISABLED);
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

int CMenu::GetMenuItemCount() const { return static_cast<int>(m_items.size()); }

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_items.size())
        return static_cast<UINT>(-1);
    return static_cast<UINT>(m_items[static_cast<std::size_t>(position)].id);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    const Item* i = Find(item, flags);
    return i ? (i->flags & ~MF_BYPOSITION) : static_cast<UINT>(-1);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const Item* i = Find(item, flags);
    text = i ? CString(i->text.c_str()) : CString();
    return text.GetLength();
}
