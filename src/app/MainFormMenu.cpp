// MainFormMenu
