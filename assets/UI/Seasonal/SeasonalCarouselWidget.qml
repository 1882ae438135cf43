import Kit
Item { width: 1000; height: 300 }
