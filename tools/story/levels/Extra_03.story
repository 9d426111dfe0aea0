# The harvest fair on a sunny afternoon: the hay cart piled with baskets, a stand of jars and
# cans on the tool shelf, bales to sit on around the patchwork rug, sunflowers and the
# windpump over it all. The chest is hidden among the barrels.
level Extra_03
guid 018450a2-2d14-40ff-8e36-a232c54130a6
list Extras
number 3
unlock 16
zone Farm
daytime Day
name en The Harvest Fair
name es La feria de la cosecha

# The show cart with the best of the harvest.
item cart    Farm_HayCart         at -0.4 1.0
item basketA Farm_Basket          on cart -0.55
item carrotA Farm_Carrot          on basketA -0.15
item basketB Farm_Basket          on cart 0.7
item carrotB Farm_Carrot          on basketB 0.15
item canC    Farm_MilkCan         at 1.9 0.7

# The stand: the tool shelf with cans and bottles.
item shelf   Farm_ToolShelf       at -4.5 1.5
item canS    Farm_MilkCan         on shelf -0.5
item bottleS Farm_MilkBottle      on shelf 0.05
item waterS  Farm_WateringCan     on shelf 0.5
item bottleT Farm_MilkBottle      on shelf:1 -0.4 0.04
item bottleU Farm_MilkBottle      on shelf:1 0.4 0.04

# The barrels at the back with the chest among them.
item barnA   Farm_BarnWall        at 2.6 3.4
item barrelA Farm_Barrel          at 1.4 2.5
item chest   Farm_TreasureChest   at 2.6 2.55 coins 60 tickets 2
item barrelB Farm_Barrel          at 3.8 2.5 flip
item wind    Farm_Windpump        at -2.4 3.0

# The picnic in front: the rug and bales to sit on.
item rug     Farm_PatchRug        at 0.2 -1.6
item baleA   Farm_HayBale         at -2.3 -1.2
item baleB   Farm_HayBale         at 2.7 -1.1 flip
item basketR Farm_Basket          at 1.2 -0.4
item bottleR Farm_MilkBottle      on basketR -0.32
item carrotR Farm_Carrot          on basketR 0.18

# The sunflowers and the scarecrow at the side.
item sunA    Farm_Sunflower       at 4.4 0.9
item sunB    Farm_Sunflower       at 5.3 0.5 flip
item crow    Farm_Scarecrow       at 4.9 -0.8
item lamp    Farm_BarnLantern     at -4.5 -0.9
item carrotL Farm_Carrot          on lamp 0

hidden Farm_Basket
hidden Farm_MilkBottle
hidden Farm_Carrot
fairy baleA
fairy barrelA
fairy sunB

snap cart coins 35 tickets 1
  text en Two baskets on the show cart
  text es Dos cestas en el carro de la feria
  item cart Farm_HayCart at 0 0
  item a    Farm_Basket  on cart -0.55
  item b    Farm_Basket  on cart 0.7
end

snap bales coins 30 tickets 1
  text en Hay bales round the rug
  text es Balas de heno junto a la manta
  item rug Farm_PatchRug at 0 0
  item a   Farm_HayBale  at -2.3 0.4
  item b   Farm_HayBale  at 2.3 0.4 flip
end
