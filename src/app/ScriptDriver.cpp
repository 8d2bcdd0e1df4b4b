// ScriptDriver
