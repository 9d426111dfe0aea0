# The beach bar after dark: lanterns all along the counter and the sand, towels left out under
# folded parasols, the cool box open for the last drinks. Fairies hide under the driftwood,
# the towel's parasol and the castle; the chest is under the palm by the rocks.
level Extra_02
guid 50ddfccd-0248-438b-a4b5-bd695331bf07
list Extras
number 2
unlock 10
zone Beach
daytime Night
filter Night
name en The Beach Bar by Night
name es El chiringuito de noche

# The bar with the night's drinks.
item hut     Beach_HutWall        at 0.0 3.2
item bar     Beach_BarCounter     at -0.3 1.2
item drinkA  Beach_CoconutDrink   on bar -1.1
item iceA    Beach_IceCream       on bar -0.6
item drinkB  Beach_CoconutDrink   on bar 0.0
item iceB    Beach_IceCream       on bar 0.55
item drinkC  Beach_CoconutDrink   on bar 1.05

# Lanterns round the bar.
item lampA   Beach_Lantern        at -2.6 1.5
item conchA  Beach_Conch          on lampA 0
item lampB   Beach_Lantern        at 2.3 1.6 flip
item drinkL  Beach_CoconutDrink   on lampB 0
item lampC   Beach_Lantern        at -1.5 -1.2
item lampD   Beach_Lantern        at 2.6 -1.3 flip
item iceL    Beach_IceCream       on lampD 0

# The cool box and the shelf of shells.
item cool    Beach_CoolBox        at 0.6 -0.3
item drinkK  Beach_CoconutDrink   on cool -0.2
item iceK    Beach_IceCream       on cool 0.2
item shelf   Beach_DriftwoodShelf at -4.6 1.9
item conchS  Beach_Conch          on shelf -0.45
item bucketS Beach_SandBucket     on shelf 0.4

# The beach in the dark.
item towel   Beach_Towel          at -3.7 -1.6
item parasol Beach_Parasol        at -3.4 -0.8
item castle  Beach_Sandcastle     at 4.4 0.3
item bucket  Beach_SandBucket     at 3.5 -0.2
item drift   Beach_Driftwood      at 0.5 -2.0 flip
item flag    Beach_Flag           at 5.0 -1.6
item rock    Beach_SeaRock        at 4.0 2.6
item palm    Beach_PalmSprout     at 5.2 1.5
item chest   Beach_TreasureChest  at 3.2 1.9 coins 50 tickets 2

hidden Beach_IceCream
hidden Beach_Conch
fairy drift
fairy parasol
fairy castle

snap bar coins 30 tickets 1
  text en Drinks and ice cream at the bar
  text es Bebidas y helado en la barra
  item bar Beach_BarCounter   at 0 0
  item a   Beach_CoconutDrink on bar -0.6
  item b   Beach_IceCream     on bar 0
  item c   Beach_CoconutDrink on bar 0.6
end

snap cool coins 30 tickets 1
  text en The last drinks in the cool box
  text es Las últimas bebidas en la nevera
  item cool Beach_CoolBox      at 0 0
  item a    Beach_CoconutDrink on cool -0.2
  item b    Beach_IceCream     on cool 0.2
end
