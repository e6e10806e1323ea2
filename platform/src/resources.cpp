// Lookup of the program's resources by id.
#include "platform/resources.h"

namespace {
const ResourceModule* g_module = nullptr;
}

void AfxSetResourceModule(const ResourceModule* module) { g_module = module; }
const ResourceModule* AfxGetResourceModule() { return g_module; }

const DialogTemplate* AfxFindDialogTemplate(UINT id)
{
    if (!g_module)
        return nullptr;
    for (int i = 0; i < g_module->dialogCount; ++i)
        if (g_module->dialogs[i]->id == id)
            return g_module->dialogs[i];
    return nullptr;
}

LPCTSTR AfxFindString(UINT id)
{
    if (!g_module)
        return nullptr;
    for (int i = 0; i < g_module->stringCount; ++i)
        if (g_module->strings[i].id == id)
            return g_module->strings[i].text;
    return nullptr;
}

namespace {
const BinaryResource* FindBinary(const BinaryResource* table, int count, UINT id)
{
    for (int i = 0; i < count; ++i)
        if (table[i].id == id)
            return &table[i];
    return nullptr;
}
}  // namespace

const BinaryResource* AfxFindIconGroup(UINT id)
{
    return g_module ? FindBinary(g_module->iconGroups, g_module->iconGroupCount, id) : nullptr;
}

const BinaryResource* AfxFindBitmap(UINT id)
{
    return g_module ? FindBinary(g_module->bitmaps, g_module->bitmapCount, id) : nullptr;
}
