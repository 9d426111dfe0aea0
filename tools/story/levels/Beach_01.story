# A beach bar at noon: drinks and an ice cream on the counter, the striped hut behind it, a
# parasol over a towel, a sandcastle with its bucket. The shells to find lie on the counter
# and by the rock; the chest waits half-buried by the palm.
level Beach_01
guid 9c8a6275-b24a-4e49-92bf-0910722ebd6c
list Main
number 3
unlock 4
zone Beach
daytime Day
name en The Beach Bar
name es El chiringuito

# The hut with a surfboard against it, and the bar in front.
item hut     Beach_HutWall        at 0.4 2.9
item board   Beach_Surfboard      at 2.75 2.5
item bar     Beach_BarCounter     at 0 0.9
item drinkA  Beach_CoconutDrink   on bar -1.0
item drinkB  Beach_CoconutDrink   on bar -0.5
item ice     Beach_IceCream       on bar 0.15
item conchB  Beach_Conch          on bar 0.9

# A cool box by the bar with a drink on its lid.
item cool    Beach_CoolBox        at -2.6 0.3
item drinkC  Beach_CoconutDrink   on cool 0.15

# The sunbathing spot: a towel under the parasol and a deck chair.
item towel   Beach_Towel          at 3.0 -1.3
item parasol Beach_Parasol        at 3.4 -0.45
item flag    Beach_Flag           at 4.8 0.6
item chair   Beach_DeckChair      at 5.1 -0.9

# Sand play at the front.
item castle  Beach_Sandcastle     at -0.9 -1.5
item bucket  Beach_SandBucket     at 0.2 -1.7
item drift   Beach_Driftwood      at -3.4 -1.8 flip

# The rock and the palm at the edges, the chest by the palm.
item rock    Beach_SeaRock        at 4.6 2.2
item conchA  Beach_Conch          at 3.4 1.9 flip
item palm    Beach_PalmSprout     at -4.5 1.6
item chest   Beach_TreasureChest  at -4.2 -0.3 coins 40 tickets 1

hidden Beach_Conch
hidden Beach_SandBucket
fairy rock
fairy drift

snap drinks coins 25 tickets 1
  text en Two coconuts on the counter
  text es Dos cocos en la barra
  item bar Beach_BarCounter   at 0 0
  item a   Beach_CoconutDrink on bar -0.4
  item b   Beach_CoconutDrink on bar 0.4
end
