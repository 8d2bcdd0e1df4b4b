// MainForm
