// The command ids of the exchange window: its menus, its accelerators and
// the objects' context menus carry them in the framework's command message.
#pragma once

namespace qwx_commands {

enum : int {
  kCmdContextMenu = 1,  // the window's own: the selection's context menu (Shift+F10)
  kCmdToggleVeltranesView = 251,
  kCmdInstallAddinTo = 146,
  kCmdNewFolder = 32772,
  kCmdDeleteKey = 32773,
  kCmdDisconnect = 32775,
  kCmdCloseExchange = 32771,  // the host's "Exchange": opens and closes the window
  kCmdDelete = 32863,
  kCmdBackupHandheld = 32872,
  kCmdRestoreHandheld = 32873,
  kCmdBrowseBackups = 32876,
  kCmdProperties = 32880,
  kCmdLocate = 32881,
  kCmdOpen = 32882,
  kCmdRename = 32897,
  kCmdRemoveImage = 32901,
  kCmdAddVirtualVeltrane = 33028,
  kCmdStartAssistant = 33035,
  kCmdClearContents = 33036,
  kCmdImport = 33040,
  kCmdReset = 33044,
  kCmdInstallAddin = 33054,
  kCmdBackupTarget = 33060,
  kCmdRestoreTarget = 33061,
  kCmdStartAutoBackup = 33063,
  kCmdChangeHomeFolder = 33071,
  kCmdActivateDocument = 33084,
  kCmdImportTo = 33089,
  kCmdRestoreToVeltranes = 33090,
  kCmdImportToVeltranes = 33092,
  kCmdInstallAddinToVeltranes = 33093,
  kCmdPasteToVeltranes = 33094,
  kCmdInstallToVeltranes = 33101,
  kCmdImportToVeltranesContext = 33102,
  kCmdSave = 57603,
  kCmdCopy = 57634,
  kCmdCut = 57635,
  kCmdPaste = 57637,
  kCmdSelectAll = 57642,
  kCmdActivate = 61216,
};

}  // namespace qwx_commands
