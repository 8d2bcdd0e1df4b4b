// HotArea
