// MainFormLayout
